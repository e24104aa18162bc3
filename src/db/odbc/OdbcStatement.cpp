// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/odbc/OdbcStatement.h"

#include "db/DatabaseError.h"
#include "db/DateTime.h"
#include "db/odbc/OdbcConnection.h"
#include "db/odbc/OdbcParamBuffer.h"
#include "db/odbc/OdbcSqlText.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <limits>

namespace r14::db::odbc {

namespace {

// The starting size of the shared read buffer, and the smallest step by which it grows.
constexpr size_t firstPieceBytes = 4096;

QString executeContext()
{
    return QStringLiteral("Erro ao executar o comando no banco de dados");
}

} // namespace

OdbcStatement::OdbcStatement(std::shared_ptr<OdbcSession> session, const QString &sql)
    : m_session(std::move(session))
    , m_handle(SQL_HANDLE_STMT, m_session->connection.get())
{
    OdbcSqlText text = OdbcSqlText::fromOracle(sql);
    // The marker names are kept so that execute can bind parameters to positions.
    m_markers = std::move(text.markers);
    const SQLRETURN rc =
        SQLPrepareW(m_handle.get(), sqlText(text.sql), SQLINTEGER(text.sql.size()));
    // A statement the database refuses throws here, before any execute.
    m_handle.check(rc, DatabaseError::Kind::Execution, executeContext());
}

void OdbcStatement::execute(const ParamList &params)
{
    SQLHSTMT h = m_handle.get();
    // Closing the cursor and clearing the bindings lets the same prepared statement run again. The
    // row state of the previous run is reset with them.
    SQLFreeStmt(h, SQL_CLOSE);
    SQLFreeStmt(h, SQL_RESET_PARAMS);
    m_columns.clear();
    m_cells.clear();
    m_onRow = false;
    m_atEnd = false;
    m_loaded = 0;
    m_rowsAffected = 0;

    // One buffer per parameter, bound at every marker that names it.
    std::vector<std::unique_ptr<OdbcParamBuffer>> buffers(size_t(params.count()));
    // Names match case-insensitively, and the first parameter with a given name wins. A parameter
    // that no marker names gets no buffer, so its value is never converted or checked.
    for (qsizetype i = 0; i < m_markers.size(); ++i) {
        const QString &name = m_markers.at(i);
        int index = -1;
        for (int p = 0; p < params.count(); ++p) {
            if (params.at(p).name().compare(name, Qt::CaseInsensitive) == 0) {
                index = p;
                break;
            }
        }
        if (index < 0)
            throw DatabaseError(DatabaseError::Kind::Parameter,
                                QStringLiteral("Parâmetro \"%1\" não encontrado").arg(name));
        auto &buffer = buffers[size_t(index)];
        if (!buffer)
            buffer = std::make_unique<OdbcParamBuffer>(params.at(index));
        // Markers are numbered from 1, so marker i binds as i + 1.
        m_handle.check(buffer->bind(h, SQLUSMALLINT(i + 1)), DatabaseError::Kind::Parameter,
                       QStringLiteral("O driver ODBC não aceitou o parâmetro \"%1\"").arg(name));
    }

    const SQLRETURN rc = SQLExecute(h);
    // The buffers die with this call; no binding may point at them afterwards.
    struct Unbind
    {
        // Declared after buffers, so its destructor runs before theirs, and it unbinds on the
        // early return and on a throw from check alike.
        SQLHSTMT h;
        ~Unbind() { SQLFreeStmt(h, SQL_RESET_PARAMS); }
    } unbind{h};
    if (rc == SQL_NO_DATA) // a searched UPDATE or DELETE that matched no row
        return;
    m_handle.check(rc, DatabaseError::Kind::Execution, executeContext());

    SQLLEN count = 0;
    // A count of 0 or less, which includes the -1 drivers report when the count is unknown, leaves
    // m_rowsAffected at 0.
    if (SQL_SUCCEEDED(SQLRowCount(h, &count)) && count > 0)
        m_rowsAffected = count;
    // A statement without a result set reports no columns, and fetch then returns false.
    describeColumns();
}

void OdbcStatement::describeColumns()
{
    SQLHSTMT h = m_handle.get();
    SQLSMALLINT count = 0;
    m_handle.check(SQLNumResultCols(h, &count), DatabaseError::Kind::Execution, executeContext());
    // Names start in a buffer of 128 characters. When a name is truncated, the buffer grows to the
    // reported length plus one and the column is described again; the grown buffer then serves the
    // later columns too.
    std::vector<SQLWCHAR> name(128);
    for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(count); ++c) {
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT sqlType = 0;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        SQLRETURN rc = SQLDescribeColW(h, c, name.data(), SQLSMALLINT(name.size()), &nameLength,
                                       &sqlType, &size, &digits, &nullable);
        if (SQL_SUCCEEDED(rc) && size_t(nameLength) >= name.size()) {
            name.resize(size_t(nameLength) + 1);
            rc = SQLDescribeColW(h, c, name.data(), SQLSMALLINT(name.size()), &nameLength,
                                 &sqlType, &size, &digits, &nullable);
        }
        m_handle.check(rc, DatabaseError::Kind::Execution, executeContext());
        const qsizetype shown = qMin<qsizetype>(nameLength, qsizetype(name.size()) - 1);
        m_columns.push_back(
            OdbcColumn::describe(fromSqlText(name.data(), shown), sqlType, size, digits));
    }
    // One cached cell per column, reused for every row.
    m_cells.resize(m_columns.size());
}

ColumnMeta OdbcStatement::column(int index) const
{
    if (index < 0 || index >= columnCount())
        throw DatabaseError(DatabaseError::Kind::Field,
                            QStringLiteral("Coluna %1 inexistente no resultado").arg(index));
    return m_columns[size_t(index)].meta;
}

bool OdbcStatement::fetch()
{
    // After the end the driver is not called again, and a statement without columns never fetches.
    if (m_columns.empty() || m_atEnd)
        return false;
    m_onRow = false;
    // Zeroing m_loaded makes cell() read this row's values afresh.
    m_loaded = 0;
    const SQLRETURN rc = SQLFetch(m_handle.get());
    if (rc == SQL_NO_DATA) {
        m_atEnd = true;
        return false;
    }
    m_handle.check(rc, DatabaseError::Kind::Execution,
                   QStringLiteral("Erro ao ler os registros do banco de dados"));
    m_onRow = true;
    return true;
}

const OdbcStatement::Cell &OdbcStatement::cell(int column)
{
    if (column < 0 || column >= columnCount())
        throw DatabaseError(DatabaseError::Kind::Field,
                            QStringLiteral("Coluna %1 inexistente no resultado").arg(column));
    // Before the first fetch, or after the end, there is no row to read.
    if (!m_onRow)
        throw DatabaseError(DatabaseError::Kind::Field,
                            QStringLiteral("Nenhum registro atual para ler a coluna %1")
                                .arg(m_columns[size_t(column)].meta.name));
    // Columns are read in ascending order, as SQLGetData may require, and each value is read once
    // per row: cell(2) reads columns 0, 1 and 2, and a later cell(0) returns the cached value.
    while (m_loaded <= column) {
        readCell(m_loaded);
        ++m_loaded;
    }
    return m_cells[size_t(column)];
}

void OdbcStatement::readCell(int column)
{
    SQLHSTMT h = m_handle.get();
    const SQLUSMALLINT number = SQLUSMALLINT(column + 1);
    const OdbcColumn &info = m_columns[size_t(column)];
    const QString context = QStringLiteral("Erro ao ler a coluna %1").arg(info.meta.name);
    Cell &cell = m_cells[size_t(column)];
    // Cleared so that a text cached by utf8Value for the previous row is built again.
    cell.hasText = false;
    SQLLEN indicator = 0;
    size_t length = 0;
    switch (info.cell) {
    case OdbcCell::Integer: {
        SQLBIGINT value = 0;
        m_handle.check(SQLGetData(h, number, SQL_C_SBIGINT, &value, 0, &indicator),
                       DatabaseError::Kind::Execution, context);
        cell.null = indicator == SQL_NULL_DATA;
        cell.integer = value;
        break;
    }
    case OdbcCell::Double: {
        SQLDOUBLE value = 0;
        m_handle.check(SQLGetData(h, number, SQL_C_DOUBLE, &value, 0, &indicator),
                       DatabaseError::Kind::Execution, context);
        cell.null = indicator == SQL_NULL_DATA;
        cell.real = value;
        break;
    }
    case OdbcCell::Timestamp: {
        SQL_TIMESTAMP_STRUCT ts = {};
        m_handle.check(SQLGetData(h, number, SQL_C_TYPE_TIMESTAMP, &ts, 0, &indicator),
                       DatabaseError::Kind::Execution, context);
        cell.null = indicator == SQL_NULL_DATA;
        if (cell.null)
            break;
        const QDate date(ts.year, ts.month, ts.day);
        // The fraction is in nanoseconds: 123456789 becomes 123 ms.
        const QTime time(ts.hour, ts.minute, ts.second, int(ts.fraction / 1000000));
        if (!date.isValid() || !time.isValid())
            throw DatabaseError(DatabaseError::Kind::Field,
                                QStringLiteral("Data inválida na coluna %1").arg(info.meta.name));
        // Kept in integer as naive milliseconds.
        cell.integer = toNaiveMsecs(naive(date, time));
        break;
    }
    case OdbcCell::Text:
        // readPieces leaves UTF-16 in m_buffer together with a byte length; halving that length
        // gives the units that are converted to UTF-8.
        cell.null = !readPieces(column, SQL_C_WCHAR, sizeof(SQLWCHAR), &length);
        cell.bytes = cell.null
            ? QByteArray()
            : QStringView(reinterpret_cast<const char16_t *>(m_buffer.data()),
                          qsizetype(length / sizeof(SQLWCHAR)))
                  .toUtf8();
        break;
    case OdbcCell::Binary:
        cell.null = !readPieces(column, SQL_C_BINARY, 0, &length);
        cell.bytes = cell.null ? QByteArray() : QByteArray(m_buffer.data(), qsizetype(length));
        break;
    }
}

// Reads the value in pieces into m_buffer, which is kept between calls. terminator is the number
// of bytes the driver reserves at the end for a terminating character: 2 for wide text, 0 for
// binary. Returns false for a null; otherwise sets *length to the bytes read.
bool OdbcStatement::readPieces(int column, SQLSMALLINT cType, size_t terminator, size_t *length)
{
    if (m_buffer.size() < firstPieceBytes)
        m_buffer.resize(firstPieceBytes);
    const SQLUSMALLINT number = SQLUSMALLINT(column + 1);
    size_t got = 0;
    for (;;) {
        const size_t room = m_buffer.size() - got;
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(m_handle.get(), number, cType, m_buffer.data() + got,
                                        SQLLEN(room), &indicator);
        if (rc == SQL_NO_DATA) // the previous piece was the last one
            break;
        m_handle.check(rc, DatabaseError::Kind::Execution,
                       QStringLiteral("Erro ao ler a coluna %1")
                           .arg(m_columns[size_t(column)].meta.name));
        if (indicator == SQL_NULL_DATA)
            return false;
        // Without truncation the indicator is the length of what this call returned;
        // with it, the length that was left before the call (or unknown).
        const size_t written = room - terminator;
        if (indicator != SQL_NO_TOTAL && size_t(indicator) <= written) {
            got += size_t(indicator);
            break;
        }
        // For 10000 bytes of wide text in a 4096-byte buffer, the first call writes 4094 bytes and
        // reports 10000. got becomes 4094 and the buffer grows to 4094 + 5906 + 2 = 10002. The
        // second call has 5908 bytes of room, reports 5906, and ends with got at 10000.
        got += written;
        // When no total is known the buffer doubles; either way it grows by at least
        // firstPieceBytes.
        const size_t needed = indicator == SQL_NO_TOTAL
            ? m_buffer.size() * 2
            : got + (size_t(indicator) - written) + terminator;
        // Keep the size even, so that wide characters stay whole.
        m_buffer.resize(std::max(needed, m_buffer.size() + firstPieceBytes) & ~size_t(1));
    }
    *length = got;
    return true;
}

void OdbcStatement::cannotConvert(int column, const QString &target) const
{
    throw DatabaseError(DatabaseError::Kind::Field,
                        QStringLiteral("O valor da coluna %1 não pode ser lido como %2")
                            .arg(m_columns[size_t(column)].meta.name, target));
}

// Asking whether a value is null loads that cell and every cell before it.
bool OdbcStatement::isNull(int column)
{
    return cell(column).null;
}

// A null reads as 0. Doubles are rounded half away from zero, so 2.5 gives 3, and the 9.2e18 bound
// stays below 2^63 so llround cannot overflow. Text is tried as an integer first and then as a
// double, so " 12.6 " gives 13. Timestamps and binary throw.
qint64 OdbcStatement::int64Value(int column)
{
    const Cell &c = cell(column);
    if (c.null)
        return 0;
    switch (m_columns[size_t(column)].cell) {
    case OdbcCell::Integer:
        return c.integer;
    case OdbcCell::Double:
        if (std::isfinite(c.real) && std::fabs(c.real) < 9.2e18)
            return std::llround(c.real);
        break;
    case OdbcCell::Text: {
        bool ok = false;
        const QByteArray text = c.bytes.trimmed();
        const qint64 whole = text.toLongLong(&ok);
        if (ok)
            return whole;
        const double real = text.toDouble(&ok);
        if (ok && std::isfinite(real) && std::fabs(real) < 9.2e18)
            return std::llround(real);
        break;
    }
    case OdbcCell::Timestamp:
    case OdbcCell::Binary:
        break;
    }
    cannotConvert(column, QStringLiteral("número inteiro"));
}

// A null reads as 0. Text is trimmed and then parsed, and timestamps and binary throw.
double OdbcStatement::doubleValue(int column)
{
    const Cell &c = cell(column);
    if (c.null)
        return 0;
    switch (m_columns[size_t(column)].cell) {
    case OdbcCell::Integer:
        return double(c.integer);
    case OdbcCell::Double:
        return c.real;
    case OdbcCell::Text: {
        bool ok = false;
        const double real = c.bytes.trimmed().toDouble(&ok);
        if (ok)
            return real;
        break;
    }
    case OdbcCell::Timestamp:
    case OdbcCell::Binary:
        break;
    }
    cannotConvert(column, QStringLiteral("número"));
}

// Text and binary return their stored bytes. Numbers and timestamps are formatted once per row and
// cached in text. The view points into the cached cell and lasts until the next row replaces it.
QByteArrayView OdbcStatement::utf8Value(int column)
{
    const Cell &c = cell(column);
    if (c.null)
        return QByteArrayView();
    const OdbcCell kind = m_columns[size_t(column)].cell;
    if (kind == OdbcCell::Text || kind == OdbcCell::Binary)
        return c.bytes;
    // c refers to the same cell; this is the writable path to its cache.
    Cell &mutableCell = m_cells[size_t(column)];
    if (!c.hasText) {
        if (kind == OdbcCell::Integer)
            mutableCell.text = QByteArray::number(c.integer);
        else if (kind == OdbcCell::Double)
            mutableCell.text = QByteArray::number(c.real, 'g', QLocale::FloatingPointShortest);
        else
            mutableCell.text = formatIsoDateTime(c.integer);
        mutableCell.hasText = true;
    }
    return c.text;
}

// Timestamps return their stored milliseconds, text must parse as an ISO date-time, and anything
// else throws.
qint64 OdbcStatement::dateTimeValue(int column)
{
    const Cell &c = cell(column);
    if (c.null)
        return 0;
    const OdbcCell kind = m_columns[size_t(column)].cell;
    if (kind == OdbcCell::Timestamp)
        return c.integer;
    qint64 msecs = 0;
    if (kind == OdbcCell::Text && parseIsoDateTime(c.bytes.constData(), c.bytes.size(), &msecs))
        return msecs;
    cannotConvert(column, QStringLiteral("data"));
}

QByteArray OdbcStatement::blobValue(int column)
{
    const Cell &c = cell(column);
    if (c.null)
        return QByteArray();
    const OdbcCell kind = m_columns[size_t(column)].cell;
    if (kind == OdbcCell::Text || kind == OdbcCell::Binary)
        return c.bytes;
    // Numbers and timestamps return the bytes of their text form, taken from utf8Value.
    return utf8Value(column).toByteArray();
}

} // namespace r14::db::odbc
