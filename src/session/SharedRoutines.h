// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>

namespace r14::db {
class Query;
}

namespace r14::session {

// Small reads shared by the report windows. Each runs one temporary query on
// Global_Library->DBXConnection and releases it before returning, also on failure.
// Without a session module (before start-up, after LibExit) they throw DatabaseError.

// The current company's logo (a BMP in KELVO_FIS.EMPRESA.LOGOTIPO); a null image when
// there is none, and also on any error: it never throws.
QImage GetCompanyLogo();

// "SELECT <column> FROM <table> WHERE <keyColumn> = :1 [AND (<extra>)]" with the key
// bound with its own type: the first column of the first row as text (numbers with the
// decimal comma), or a null QVariant when no row matches. The names and `extra` are
// pasted into the statement: pass fixed names only, never what a user typed.
QVariant LookupValue(const QString &table, const QString &column, const QString &keyColumn,
                     const QVariant &keyValue, const QString &extra);

// A column of the ERP's configuration row (KELVO.CONFIG_KELVO) with its database type
// after the session's mapping; null when the table is empty.
QVariant GetConfigValue(const QString &column);

// The database server's clock (naive date-time, see db/DateTime.h).
QDateTime GetServerDateTime();

// Applies ReplaceAllText to every SQL line of `query`; a text spanning lines is not found.
void ReplaceInQuerySQL(db::Query &query, const QString &oldText, const QString &newText);

// Replaces every non-overlapping occurrence, left to right (case-sensitive); text brought
// in by `newText` is not searched again. An empty `oldText` leaves `text` as it is.
QString ReplaceAllText(const QString &text, const QString &oldText, const QString &newText);

} // namespace r14::session
