#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "tools/quiz_check/category_check.h"

namespace quiz_check {

// For people: one line per category, one per warning.
QString TextReport(const std::vector<TCategoryCheck>& checks);

// For programs: one JSON document, every text decoded from Windows-1252.
QByteArray JsonReport(const QString& folder, const std::vector<TCategoryCheck>& checks);

// 0 when all is clean, 1 with warnings, 2 when a category cannot be loaded.
int ExitStatus(const std::vector<TCategoryCheck>& checks);

}  // namespace quiz_check
