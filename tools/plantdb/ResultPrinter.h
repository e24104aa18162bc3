// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QString>
#include <QTextStream>

namespace r14::db {
class ClientDataSet;
class Param;
}

namespace r14::plantdb::tool {

// Tab-separated rows under a header line of field names: nulls as empty fields,
// numbers in plain C-locale form, dates as YYYY-MM-DD HH:MM:SS; tabs, line breaks and
// backslashes inside texts are escaped so that every row stays one line.
void printDataSet(db::ClientDataSet &dataSet, QTextStream &out);

// Sets a parameter from "TYPE:VALUE" (or a typed null from "TYPE" when `null`).
// TYPE is float, integer, string, date or datetime. Throws UsageError.
void setParamFromText(db::Param &param, const QString &typeAndValue, bool null);

} // namespace r14::plantdb::tool
