#pragma once

#include <QString>
#include <exception>

class QWidget;

namespace app {

// A failure's message as the error box shows it: with a full stop added
// when its last character comes after "." in the character table, so "File
// not found" ends in "." and "Klaar." or "Fout!" stay as they are.
QString ErrorText(const QString& message);

// The report of a failure that escaped an event handler: a box with the
// stop icon, captioned with the application title. The game goes on.
void ReportFailure(QWidget* parent, const QString& title, const std::exception& failure);

}  // namespace app
