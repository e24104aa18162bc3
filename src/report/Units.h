// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QtGlobal>

#include <cmath>

namespace r14::report {

// Every length inside the engine is a whole number of micrometres. Report code
// reads and writes inches; definition files give millimetres.
using Um = qint32;

constexpr Um kUmPerInch = 25400;

inline Um umFromInches(double inches) { return Um(std::lround(inches * kUmPerInch)); }
inline Um umFromMm(double mm) { return Um(std::lround(mm * 1000.0)); }
inline Um umFromPoints(double pt) { return Um(std::lround(pt * kUmPerInch / 72.0)); }
inline double inchesFromUm(Um um) { return double(um) / kUmPerInch; }
inline double mmFromUm(Um um) { return double(um) / 1000.0; }

} // namespace r14::report
