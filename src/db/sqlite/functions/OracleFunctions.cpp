// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/sqlite/functions/OracleFunctions.h"

#include "db/sqlite/SessionState.h"
#include "db/sqlite/functions/NumberText.h"

#include <sqlite3.h>

namespace r14::db::sqlite {

// Registers the three groups in turn with the same session pointer, so every ora_* function reads
// and changes one shared SessionState.
void registerOracleFunctions(sqlite3 *db, SessionState *session)
{
    Internal::registerConversionFunctions(db, session);
    Internal::registerStringFunctions(db, session);
    Internal::registerSessionFunctions(db, session);
}

namespace Internal {

SessionState &session(sqlite3_context *context)
{
    // The user data is the session pointer passed to sqlite3_create_function_v2 by the register
    // functions, so this is valid only inside functions registered that way.
    return *static_cast<SessionState *>(sqlite3_user_data(context));
}

bool textOf(sqlite3_context *context, sqlite3_value *value, QByteArray *out)
{
    // Integers and doubles go through formatNumber with the session's decimal character, so with
    // ',' as decimal 0.5 becomes ",5". Text and blobs are copied byte for byte.
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return false;
    case SQLITE_INTEGER:
        *out = formatNumber({true, sqlite3_value_int64(value), 0.0}, session(context).decimal);
        return true;
    case SQLITE_FLOAT:
        *out = formatNumber({false, 0, sqlite3_value_double(value)}, session(context).decimal);
        return true;
    default: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
        *out = QByteArray(text, sqlite3_value_bytes(value));
        return true;
    }
    }
}

void resultText(sqlite3_context *context, const QByteArray &text)
{
    if (text.isEmpty())
        sqlite3_result_null(context);
    else
        sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

void resultError(sqlite3_context *context, const char *message)
{
    // A length of -1 makes SQLite read the message up to its terminating zero.
    sqlite3_result_error(context, message, -1);
}

} // namespace Internal

} // namespace r14::db::sqlite
