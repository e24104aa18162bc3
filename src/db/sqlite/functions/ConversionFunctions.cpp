// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// TO_NUMBER, TO_CHAR, TO_DATE, division and date arithmetic with Oracle's results
// and errors.
#include "db/DateTime.h"
#include "db/sqlite/SessionState.h"
#include "db/sqlite/functions/DateText.h"
#include "db/sqlite/functions/NumberText.h"
#include "db/sqlite/functions/OracleFunctions.h"

#include <QDateTime>

#include <sqlite3.h>

#include <cmath>

namespace r14::db::sqlite::Internal {

namespace {

constexpr const char *invalidNumber = "ORA-01722: invalid number";

// Sets an integer or a real result, matching the form the number was parsed into.
void resultNumber(sqlite3_context *context, const NumberValue &value)
{
    if (value.isInteger)
        sqlite3_result_int64(context, value.integer);
    else
        sqlite3_result_double(context, value.real);
}

// Whole results under 2^53 in magnitude return as integers, so 6.0 comes back as 6; all others
// stay real.
void resultDouble(sqlite3_context *context, double v)
{
    if (std::trunc(v) == v && std::fabs(v) < 9007199254740992.0)
        sqlite3_result_int64(context, qint64(v));
    else
        sqlite3_result_double(context, v);
}

// The value as a number, converting text as Oracle's implicit TO_NUMBER does.
// False with the error already set on the context (or for NULL, with no error).
bool numberOf(sqlite3_context *context, sqlite3_value *value, NumberValue *out, bool *isNull)
{
    *isNull = false;
    // Blobs, and text that does not parse with the session's decimal character, set ORA-01722 on
    // the context.
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        *isNull = true;
        return false;
    case SQLITE_INTEGER:
        *out = {true, sqlite3_value_int64(value), 0.0};
        return true;
    case SQLITE_FLOAT:
        *out = {false, 0, sqlite3_value_double(value)};
        return true;
    case SQLITE_TEXT: {
        const QByteArrayView text(reinterpret_cast<const char *>(sqlite3_value_text(value)),
                                  sqlite3_value_bytes(value));
        if (parseNumber(text, session(context).decimal, out))
            return true;
        break;
    }
    default:
        break;
    }
    resultError(context, invalidNumber);
    return false;
}

// A NULL value gives an empty array. Text is fetched before its byte count.
QByteArray argText(sqlite3_value *value)
{
    return QByteArray(reinterpret_cast<const char *>(sqlite3_value_text(value)),
                      sqlite3_value_bytes(value));
}

// Today's year and month from SYSDATE, pinned or clock, passed as the defaults when a date is
// parsed.
DateDefaults defaultsNow(const SessionState &state)
{
    const QDate today = fromNaiveMsecs(state.sysdate()).date();
    return DateDefaults{today.year(), today.month()};
}

void toNumber(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    NumberValue value;
    bool isNull = false;
    // With a text mask, '.' or ',' in the mask choose the decimal and group characters, falling
    // back to the session's. For example, mask '9,999.99' on '1,234.50' strips ',' and parses
    // 1234.50.
    if (argc > 1 && sqlite3_value_type(argv[0]) == SQLITE_TEXT
        && sqlite3_value_type(argv[1]) == SQLITE_TEXT) {
        // With a mask the text may carry the mask's group separators and decimal point.
        const QByteArray mask = argText(argv[1]).toUpper();
        const SessionState &state = session(context);
        const char decimal = mask.contains('.') ? '.' : state.decimal;
        const char group = mask.contains(',') ? ',' : state.group;
        QByteArray text = argText(argv[0]);
        // Group characters are stripped only when the mask contains ',' or G.
        if (mask.contains(',') || mask.contains('G'))
            text.replace(group, "");
        if (!parseNumber(text, decimal, &value)) {
            resultError(context, invalidNumber);
            return;
        }
        resultNumber(context, value);
        return;
    }
    // Without a text mask, or with a NULL mask, this works as the implicit conversion; a NULL
    // value gives NULL.
    if (numberOf(context, argv[0], &value, &isNull))
        resultNumber(context, value);
    else if (isNull)
        sqlite3_result_null(context);
}

void toText(sqlite3_context *context, int, sqlite3_value **argv)
{
    QByteArray text;
    if (textOf(context, argv[0], &text))
        resultText(context, text);
    else
        sqlite3_result_null(context);
}

// Without a mask, or with a NULL one, the number is formatted with the session's decimal
// character. A mask that formatNumberMask rejects raises ORA-01481.
void numberToChar(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    NumberValue value;
    bool isNull = false;
    if (!numberOf(context, argv[0], &value, &isNull)) {
        if (isNull)
            sqlite3_result_null(context);
        return;
    }
    const SessionState &state = session(context);
    if (argc < 2 || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        resultText(context, formatNumber(value, state.decimal));
        return;
    }
    QByteArray out;
    if (!formatNumberMask(value, argText(argv[1]), state.decimal, state.group, &out)) {
        resultError(context, "ORA-01481: invalid number format model");
        return;
    }
    resultText(context, out);
}

// The format given as second argument, or the session's date format without one.
QByteArray dateMask(const SessionState &state, int argc, sqlite3_value **argv)
{
    return argc > 1 && sqlite3_value_type(argv[1]) != SQLITE_NULL ? argText(argv[1])
                                                                   : state.nlsDateFormat;
}

void dateToChar(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const SessionState &state = session(context);
    const QByteArray mask = dateMask(state, argc, argv);
    QByteArray out;
    QString error;
    // The date must be ISO text. formatDate's error message becomes the SQL error.
    if (!formatDate(argText(argv[0]), mask, &out, &error)) {
        resultError(context, error.toUtf8().constData());
        return;
    }
    resultText(context, out);
}

void toDate(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    QByteArray text;
    if (!textOf(context, argv[0], &text)) {
        sqlite3_result_null(context);
        return;
    }
    const SessionState &state = session(context);
    const QByteArray mask = dateMask(state, argc, argv);
    QByteArray iso;
    QString error;
    // The parsed date is returned as ISO date-time text, the same form SqlValue binds dates in.
    if (!parseOracleDate(text, mask, defaultsNow(state), &iso, &error)) {
        resultError(context, error.toUtf8().constData());
        return;
    }
    resultText(context, iso);
}

void divide(sqlite3_context *context, int, sqlite3_value **argv)
{
    NumberValue a, b;
    bool nullA = false, nullB = false;
    // Both operands are converted before NULL is checked, so invalid text in either raises
    // ORA-01722 even when the other is NULL.
    const bool okA = numberOf(context, argv[0], &a, &nullA);
    if (!okA && !nullA)
        return;
    const bool okB = numberOf(context, argv[1], &b, &nullB);
    if (!okB && !nullB)
        return;
    if (nullA || nullB) {
        sqlite3_result_null(context);
        return;
    }
    // The divisor is compared as a double, so 0 and 0.0 both raise ORA-01476.
    if (b.toDouble() == 0.0) {
        resultError(context, "ORA-01476: divisor is equal to zero");
        return;
    }
    // Exact integer division stays integer: 6/3 gives 2, while 7/2 goes through double and gives
    // 3.5.
    if (a.isInteger && b.isInteger && b.integer != 0 && a.integer % b.integer == 0) {
        sqlite3_result_int64(context, a.integer / b.integer);
        return;
    }
    resultDouble(context, a.toDouble() / b.toDouble());
}

void roundOrTrunc(sqlite3_context *context, int argc, sqlite3_value **argv, bool truncate)
{
    // places defaults to 0, and a NULL place count gives NULL. An integer with non-negative places
    // returns unchanged, so ROUND(5, 2) is 5.
    NumberValue value, places{true, 0, 0.0};
    bool isNull = false;
    if (!numberOf(context, argv[0], &value, &isNull)) {
        if (isNull)
            sqlite3_result_null(context);
        return;
    }
    if (argc > 1 && !numberOf(context, argv[1], &places, &isNull)) {
        if (isNull)
            sqlite3_result_null(context);
        return;
    }
    // Fractional places truncate toward zero: 1.9 places counts as 1.
    const int n = int(places.isInteger ? places.integer : std::trunc(places.real));
    if (value.isInteger && n >= 0) {
        sqlite3_result_int64(context, value.integer);
        return;
    }
    const double scale = std::pow(10.0, n);
    const double scaled = value.toDouble() * scale;
    // Through a decimal string so that 2.675 rounds as the decimal it stands for.
    const double fixed = std::stod(QByteArray::number(scaled, 'g', 15).toStdString());
    // TRUNC cuts toward zero, and ROUND takes halves away from zero. A negative n works on tens,
    // so ROUND(1250, -2) gives 1300.
    resultDouble(context, (truncate ? std::trunc(fixed) : std::round(fixed)) / scale);
}

void roundNumber(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    roundOrTrunc(context, argc, argv, false);
}

void truncNumber(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    roundOrTrunc(context, argc, argv, true);
}

// The value is read as text, and anything that is not an ISO date-time raises ORA-01858. Callers
// handle NULL before calling this.
bool dateOf(sqlite3_context *context, sqlite3_value *value, qint64 *msecs)
{
    const QByteArray text = argText(value);
    if (parseIsoDateTime(text.constData(), text.size(), msecs))
        return true;
    resultError(context, "ORA-01858: a non-numeric character was found where a numeric was expected");
    return false;
}

void dateAdd(sqlite3_context *context, int, sqlite3_value **argv)
{
    // NULL on either side gives NULL before any parsing.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    qint64 msecs = 0;
    NumberValue days;
    bool isNull = false;
    if (!dateOf(context, argv[0], &msecs) || !numberOf(context, argv[1], &days, &isNull))
        return;
    // Days become whole seconds, rounded to nearest: 1.5 days adds 129600 s, and any fraction
    // under half a second is lost.
    const qint64 seconds = std::llround(days.toDouble() * 86400.0);
    const qint64 result = msecs + seconds * 1000;
    const QDate date = fromNaiveMsecs(result).date();
    // The sum is checked only through its resulting year; a year outside 1..9999 raises ORA-01841.
    if (date.year() < 1 || date.year() > 9999) {
        resultError(context, "ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
        return;
    }
    resultText(context, formatIsoDateTime(result));
}

void dateDiff(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    qint64 a = 0, b = 0;
    if (!dateOf(context, argv[0], &a) || !dateOf(context, argv[1], &b))
        return;
    // The result is the difference in days, fractional: dates 36 hours apart give 1.5, and whole
    // days come back as integers.
    resultDouble(context, double(a - b) / 86400000.0);
}

} // namespace

// Each name is registered once for each argument count it takes, so one-argument and two-argument
// calls reach the same function, which branches on argc. The session pointer is the user data that
// session(context) reads.
void registerConversionFunctions(sqlite3 *db, SessionState *session)
{
    struct Def { const char *name; int args; void (*fn)(sqlite3_context *, int, sqlite3_value **); };
    static const Def defs[] = {
        {"ora_num", 1, toNumber}, {"ora_num", 2, toNumber},
        {"ora_chr", 1, toText},
        {"ora_char_num", 1, numberToChar}, {"ora_char_num", 2, numberToChar},
        {"ora_char_date", 1, dateToChar}, {"ora_char_date", 2, dateToChar},
        {"ora_to_date", 1, toDate}, {"ora_to_date", 2, toDate},
        {"ora_div", 2, divide},
        {"ora_round", 1, roundNumber}, {"ora_round", 2, roundNumber},
        {"ora_trunc", 1, truncNumber}, {"ora_trunc", 2, truncNumber},
        {"ora_date_add", 2, dateAdd}, {"ora_date_diff", 2, dateDiff},
    };
    // They read the session's NLS settings, which a statement cannot change
    // while it runs, so they are deterministic within a statement.
    for (const Def &d : defs)
        sqlite3_create_function_v2(db, d.name, d.args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, session,
                                   d.fn, nullptr, nullptr, nullptr);
}

} // namespace r14::db::sqlite::Internal
