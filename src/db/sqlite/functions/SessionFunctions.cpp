// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// USER, SYSDATE, ROWID and the NLS settings of the session.
#include "db/DateTime.h"
#include "db/sqlite/SessionState.h"
#include "db/sqlite/functions/DateText.h"
#include "db/sqlite/functions/OracleFunctions.h"

#include <QString>

#include <sqlite3.h>

namespace r14::db::sqlite::Internal {

namespace {

void user(sqlite3_context *context, int, sqlite3_value **)
{
    // An empty user name comes back as NULL through resultText.
    resultText(context, session(context).user.toUtf8());
}

void sysdate(sqlite3_context *context, int, sqlite3_value **)
{
    resultText(context, formatIsoDateTime(session(context).sysdate()));
}

// ora_set_nls(name, value): what SET_NLS_PARAMETERS-like procedures call.
void setNls(sqlite3_context *context, int, sqlite3_value **argv)
{
    QByteArray name, value;
    // A NULL name or value is reported as ORA-12705 instead of giving a NULL result.
    if (!textOf(context, argv[0], &name) || !textOf(context, argv[1], &value)) {
        resultError(context, "ORA-12705: Cannot access NLS data files or invalid environment specified");
        return;
    }
    SessionState &state = session(context);
    // Only the name is trimmed and upper-cased; the value is stored exactly as given.
    name = name.trimmed().toUpper();
    if (name == "NLS_DATE_FORMAT") {
        // dateMaskWidth returns a negative number for masks the date code cannot handle, so these
        // are refused before they are stored.
        if (dateMaskWidth(QString::fromUtf8(value)) < 0) {
            resultError(context, "ORA-01821: date format not recognized");
            return;
        }
        state.nlsDateFormat = value;
    } else if (name == "NLS_NUMERIC_CHARACTERS") {
        // The value must be two different characters, neither a digit, sign or angle bracket. For
        // example, ",." sets decimal ',' and group '.', while ",," and "1." fail.
        const auto bad = [](char c) {
            return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '<' || c == '>';
        };
        if (value.size() != 2 || value[0] == value[1] || bad(value[0]) || bad(value[1])) {
            resultError(context, "ORA-12705: Cannot access NLS data files or invalid environment specified");
            return;
        }
        state.decimal = value[0];
        state.group = value[1];
    } else {
        resultError(context, "ORA-00922: missing or invalid option");
        return;
    }
    // A successful setting returns NULL.
    sqlite3_result_null(context);
}

// Oracle shows row ids as 18 characters of base 64; ours encode the SQLite rowid.
void rowid(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    quint64 v = quint64(sqlite3_value_int64(argv[0]));
    char text[18];
    // The loop fills from the right, six bits per character. Eighteen characters hold 108 bits, so
    // the leading ones stay alphabet[0] for every 64-bit rowid. Rowid 1 gives seventeen 'A'
    // followed by 'B'. A negative rowid is encoded as its unsigned bit pattern.
    for (int i = 17; i >= 0; --i) {
        text[i] = alphabet[v & 63];
        v >>= 6;
    }
    sqlite3_result_text(context, text, 18, SQLITE_TRANSIENT);
}

} // namespace

void registerSessionFunctions(sqlite3 *db, SessionState *session)
{
    // These read session state: never constant-folded, never used from the schema.
    const int flags = SQLITE_UTF8 | SQLITE_DIRECTONLY;
    sqlite3_create_function_v2(db, "ora_user", 0, flags, session, user, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "ora_sysdate", 0, flags, session, sysdate, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "ora_set_nls", 2, flags, session, setNls, nullptr, nullptr, nullptr);
    // ora_rowid depends only on its argument, so it alone is flagged deterministic and is allowed
    // in indexes and schema expressions.
    sqlite3_create_function_v2(db, "ora_rowid", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, session,
                               rowid, nullptr, nullptr, nullptr);
}

} // namespace r14::db::sqlite::Internal
