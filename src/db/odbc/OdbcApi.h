// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

// The ODBC headers as every file of the driver includes them. Text crosses the API
// as UTF-16 (SQLWCHAR): unixODBC and Windows' driver manager agree on that, and
// the manager converts for drivers that only speak 8-bit text.

#include <QString>
#include <QStringView>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

namespace r14::db::odbc {

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t),
              "the ODBC driver expects 16-bit SQLWCHAR (build unixODBC without SQL_WCHART_CONVERT)");

inline SQLWCHAR *sqlText(const QString &text)
{
    // ODBC's input text parameters are not const-qualified; nothing writes through them.
    return reinterpret_cast<SQLWCHAR *>(const_cast<ushort *>(text.utf16()));
}

inline QString fromSqlText(const SQLWCHAR *text, qsizetype length)
{
    return QStringView(reinterpret_cast<const char16_t *>(text), length).toString();
}

} // namespace r14::db::odbc
