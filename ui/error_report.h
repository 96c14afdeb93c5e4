#pragma once

#include <QString>
#include <exception>

class QWidget;

namespace ui {

// The report of a failure that escaped an event handler: a box with the
// stop icon, captioned with the application title. The game goes on.
void ReportFailure(QWidget* parent, const QString& title, const std::exception& failure);

}  // namespace ui
