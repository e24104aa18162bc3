// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QByteArray>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace r14::db::sqlite {

struct SessionState;

// Registers the Oracle-compatible SQL functions (ora_*) on a connection; they read
// and change `session`, which must outlive the connection.
void registerOracleFunctions(sqlite3 *db, SessionState *session);

// Helpers shared by the function files.
namespace Internal {
void registerConversionFunctions(sqlite3 *db, SessionState *session);
void registerStringFunctions(sqlite3 *db, SessionState *session);
void registerSessionFunctions(sqlite3 *db, SessionState *session);

SessionState &session(sqlite3_context *context);
// The value as text the way Oracle converts it: numbers in Oracle's form with the
// session's decimal character. False for NULL.
bool textOf(sqlite3_context *context, sqlite3_value *value, QByteArray *out);
// Sets the result to a text; an empty text is NULL, as in Oracle.
void resultText(sqlite3_context *context, const QByteArray &text);
void resultError(sqlite3_context *context, const char *message);
} // namespace Internal

} // namespace r14::db::sqlite
