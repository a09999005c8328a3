#pragma once

#include <QString>

#include <string>

// A client file whose general page holds only the county (answer 0 of page
// type 0), and that county read back from a file.
void WriteCase(const QString &path, const std::string &county);
// "<unreadable>" when the file does not read as a client file.
std::string ReadCounty(const QString &path);
