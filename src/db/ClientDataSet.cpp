// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/ClientDataSet.h"

#include "db/DatabaseError.h"
#include "db/DateTime.h"
#include "db/Driver.h"
#include "db/internal/ChunkedVector.h"
#include "db/internal/StringStore.h"

#include <cmath>
#include <limits>

namespace r14::db {

namespace {

enum class Storage { Int32, Int64, Double, Text, DateTime, Blob };

// Maps each field type to the storage array its column uses, so all values of one column live in
// one typed array; Boolean, Int8, Int16 and Int32 share the 32-bit array, and Date and DateTime
// share the 64-bit one.
Storage storageFor(DataType type)
{
    switch (type) {
    case DataType::Boolean:
    case DataType::Int8:
    case DataType::Int16:
    case DataType::Int32:
        return Storage::Int32;
    case DataType::Int64:
    case DataType::Bcd:
        return Storage::Int32; // widened to Int64 on the first value that needs it
    case DataType::Float:
    case DataType::FmtBcd:
        return Storage::Double;
    case DataType::Date:
    case DataType::DateTime:
        return Storage::DateTime;
    case DataType::Blob:
        return Storage::Blob;
    case DataType::String:
    case DataType::Unknown:
        return Storage::Text;
    }
    // Reached only for a value outside the listed enumerators; such a column is kept as text.
    return Storage::Text;
}

// With 'g' and 15 digits, 1234.5 gives "1234,5" and 1e20 gives "1e+20"; only the decimal point is
// swapped, so no thousands separators ever appear.
QString formatFloat(double value)
{
    // Like the host's float-to-text: up to 15 significant digits, decimal comma.
    QString text = QString::number(value, 'g', 15);
    text.replace(u'.', u',');
    return text;
}

QString formatDateTime(const QDateTime &value)
{
    // A value at exactly 00:00:00 shows only the day part, so date-only columns print without a
    // time.
    if (value.time() == QTime(0, 0))
        return value.toString(QStringLiteral("dd/MM/yyyy"));
    return value.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// The text form of a stored value, as fields show it.
QString textOf(const QVariant &v)
{
    // A null variant gives an empty QString, so null fields read as "" and not as "0".
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
        return formatFloat(v.toDouble());
    case QMetaType::QDateTime:
        return formatDateTime(v.toDateTime());
    case QMetaType::QByteArray:
        // Blob bytes are read as Latin-1, one character per byte, so no byte sequence can fail to
        // decode.
        return QString::fromLatin1(v.toByteArray());
    default:
        return v.toString();
    }
}

// Accepts either decimal mark: "3,5" becomes "3.5" and parses to 3.5; text that still fails to
// parse after the swap throws a Field error naming the field.
double textToDouble(const QString &text, const QString &fieldName)
{
    QString t = text.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        throw DatabaseError(DatabaseError::Kind::Field,
                            QStringLiteral("'%1' não é um valor numérico válido para o campo %2")
                                .arg(text, fieldName));
    return v;
}

} // namespace

// One result column: the field type, the storage picked by storageFor, one typed array per storage
// kind with only the one matching `storage` filled, a null bitmap with one 64-bit word per 64
// rows, and the interned texts that the `text` array indexes into.
struct ClientDataSet::Column
{
    DataType type = DataType::Unknown;
    Storage storage = Storage::Text;
    // Every array is indexed by row number; a null row still gets a placeholder slot from
    // pushDefault so indices stay aligned.
    Internal::ChunkedVector<qint32> i32;
    Internal::ChunkedVector<qint64> i64;
    Internal::ChunkedVector<double> f64;
    Internal::ChunkedVector<quint32> text;
    Internal::ChunkedVector<QByteArray> blobs;
    std::vector<quint64> nulls;
    Internal::StringStore strings;

    // Appends the default value of the storage; the caller sets the null bit.
    void pushDefault()
    {
        switch (storage) {
        case Storage::Int32: i32.push_back(0); break;
        case Storage::Int64:
        case Storage::DateTime: i64.push_back(0); break;
        case Storage::Double: f64.push_back(0.0); break;
        case Storage::Text: text.push_back(0); break;
        case Storage::Blob: blobs.push_back(QByteArray()); break;
        }
    }

    // Keeps a value in the 32-bit array while it fits; the first value outside qint32 moves every
    // earlier row into the 64-bit array, and this and later values go there.
    void pushInt(qint64 value)
    {
        if (storage == Storage::Int32) {
            if (value >= std::numeric_limits<qint32>::min()
                && value <= std::numeric_limits<qint32>::max()) {
                i32.push_back(qint32(value));
                return;
            }
            widen();
        }
        i64.push_back(value);
    }

    // Runs once per column after the last row is read; memoryUsage counts the null words by
    // capacity, so trimming them changes the reported size.
    void shrink()
    {
        nulls.shrink_to_fit();
        strings.releaseIndex();
    }

    // Row 70 is bit 6 of word 1; the word must already exist, which loadFrom ensures by pushing a
    // zero word at rows 0, 64, 128 and so on.
    bool isNull(size_t row) const { return (nulls[row / 64] >> (row % 64)) & 1; }
    void setNull(size_t row, bool null)
    {
        const quint64 bit = quint64(1) << (row % 64);
        if (null)
            nulls[row / 64] |= bit;
        else
            nulls[row / 64] &= ~bit;
    }

    // Copies every 32-bit row into the 64-bit array in order, then replaces the 32-bit array with
    // an empty one and switches the storage, so intAt and value read the 64-bit array from then
    // on.
    void widen()
    {
        for (size_t row = 0; row < i32.size(); ++row)
            i64.push_back(i32[row]);
        i32 = {};
        storage = Storage::Int64;
    }

    // Same widening rule as pushInt for an existing row: posting 5000000000 into a column held in
    // 32 bits converts the whole column before writing that row.
    void setInt(size_t row, qint64 value)
    {
        if (storage == Storage::Int32) {
            if (value >= std::numeric_limits<qint32>::min()
                && value <= std::numeric_limits<qint32>::max()) {
                i32[row] = qint32(value);
                return;
            }
            widen();
        }
        i64[row] = value;
    }

    qint64 intAt(size_t row) const
    {
        return storage == Storage::Int32 ? i32[row] : i64[row];
    }

    // Sums all arrays, including the unused ones, plus the string store.
    qint64 memoryUsage() const
    {
        return qint64(i32.memoryUsage() + i64.memoryUsage() + f64.memoryUsage()
                      + text.memoryUsage() + blobs.memoryUsage()
                      + nulls.capacity() * sizeof(quint64))
            + strings.memoryUsage();
    }
};

// Field accessors do not check the index or the dataset state themselves; field() and
// fieldByName() check the index and that the dataset is active when the handle is made, and
// reading values goes through currentValue, which requires a row.
QString Field::fieldName() const
{
    return m_dataSet->fieldDef(m_index).name;
}

DataType Field::dataType() const
{
    return m_dataSet->fieldDef(m_index).type;
}

bool Field::isNull() const
{
    return m_dataSet->currentValue(m_index).isNull();
}

// While the dataset is editing, this is the edit-buffer value, not the stored one.
QVariant Field::value() const
{
    return m_dataSet->currentValue(m_index);
}

QString Field::asString() const
{
    return textOf(value());
}

double Field::asFloat() const
{
    // Text is parsed with either decimal mark, a date becomes a day count through toDayCount, and
    // integers, doubles and booleans convert through QVariant.
    const QVariant v = value();
    if (v.isNull())
        return 0.0;
    switch (v.typeId()) {
    case QMetaType::QString:
        return textToDouble(v.toString(), fieldName());
    case QMetaType::QDateTime:
        return toDayCount(v.toDateTime());
    default:
        return v.toDouble();
    }
}

qint64 Field::asLargeInt() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    // Doubles and text go through asFloat and are rounded half away from zero: 2.5 gives 3, "-2,5"
    // gives -3.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::QString)
        return qint64(std::llround(asFloat()));
    return v.toLongLong();
}

int Field::asInteger() const
{
    // Narrowed with a plain cast, so values outside the int range are not kept.
    return int(asLargeInt());
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    // Checked before the null test because a date is the common case; a null variant has no
    // QDateTime type and falls through to return an invalid QDateTime.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.isNull())
        return QDateTime();
    // A number in a numeric field is read as a day count through fromDayCount; a non-null text or
    // blob field throws.
    if (isNumericType(dataType()))
        return fromDayCount(v.toDouble());
    throw DatabaseError(DatabaseError::Kind::Field,
                        QStringLiteral("O campo %1 não é uma data").arg(fieldName()));
}

QByteArray Field::asBytes() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    // Anything that is not a blob goes through the text form, so a float gives UTF-8 bytes like
    // "1,5" and null gives an empty array.
    return asString().toUtf8();
}

void Field::setValue(const QVariant &value)
{
    m_dataSet->setCurrentValue(m_index, value);
}

ClientDataSet::ClientDataSet() = default;
ClientDataSet::~ClientDataSet() = default;

// Without a provider there is nothing to read; the provider is closed first so loadFrom opens it
// again and the query runs afresh.
void ClientDataSet::open()
{
    if (!m_provider)
        throw DatabaseError(DatabaseError::Kind::Execution,
                            QStringLiteral("Conjunto de dados sem consulta de origem"));
    close();
    m_provider->close();
    loadFrom(*m_provider);
}

// Drops any earlier rows before reading, so a failure below leaves the dataset closed and empty.
void ClientDataSet::loadFrom(Query &query)
{
    close();
    if (!query.isActive())
        query.open();
    DriverStatement &statement = query.statement();
    m_fields = query.fieldDefs();
    const int columnCount = int(m_fields.size());
    // Columns are built in a local vector and only moved into m_columns once every row has been
    // read, so readers never see a half-filled dataset.
    std::vector<std::unique_ptr<Column>> columns;
    columns.reserve(size_t(columnCount));
    for (const FieldDef &def : std::as_const(m_fields)) {
        auto column = std::make_unique<Column>();
        column->type = def.type;
        column->storage = storageFor(def.type);
        columns.push_back(std::move(column));
    }

    size_t rows = 0;
    try {
        while (statement.fetch()) {
            // A new null word is appended to every column at rows 0, 64, 128 and so on, before any
            // bit of that word is set.
            const bool newNullWord = rows % 64 == 0;
            for (int c = 0; c < columnCount; ++c) {
                Column &column = *columns[size_t(c)];
                if (newNullWord)
                    column.nulls.push_back(0);
                // A null still pushes a placeholder so each array's index stays equal to the row
                // number.
                if (statement.isNull(c)) {
                    column.pushDefault();
                    column.setNull(rows, true);
                    continue;
                }
                switch (column.storage) {
                case Storage::Int32:
                case Storage::Int64:
                    // Int64 storage appears here when an earlier row of this load widened the
                    // column.
                    column.pushInt(statement.int64Value(c));
                    break;
                case Storage::Double:
                    column.f64.push_back(statement.doubleValue(c));
                    break;
                case Storage::Text:
                    // Each text is interned so equal texts share one copy; the array only holds
                    // the index returned by intern.
                    column.text.push_back(column.strings.intern(statement.utf8Value(c)));
                    break;
                case Storage::DateTime:
                    column.i64.push_back(statement.dateTimeValue(c));
                    break;
                case Storage::Blob:
                    column.blobs.push_back(statement.blobValue(c));
                    break;
                }
            }
            ++rows;
        }
    } catch (...) {
        query.close();
        m_fields.clear();
        throw;
    }
    query.close();

    // Row numbers are int in the public interface, so a result larger than int can hold is
    // refused.
    if (rows > size_t(std::numeric_limits<int>::max()))
        throw DatabaseError(DatabaseError::Kind::Execution,
                            QStringLiteral("Resultado com registros demais"));
    for (auto &column : columns)
        column->shrink();
    m_columns = std::move(columns);
    m_rowCount = int(rows);
    m_active = true;
    // The cursor is placed on the first row before the after-open handler runs, so the handler can
    // read fields at once.
    first();
    if (m_afterOpen)
        m_afterOpen(*this);
}

void ClientDataSet::close()
{
    m_active = false;
    m_editing = false;
    m_editBuffer.clear();
    m_columns.clear();
    m_fields.clear();
    m_rowCount = 0;
    m_row = 0;
    // Both flags are set, as on an empty dataset.
    m_bof = m_eof = true;
}

QStringList ClientDataSet::fieldNames() const
{
    QStringList names;
    for (const FieldDef &def : m_fields)
        names.append(def.name);
    return names;
}

int ClientDataSet::fieldIndex(const QString &name) const
{
    // Linear search; with two fields of the same name, the first one wins.
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

Field ClientDataSet::field(int index)
{
    requireActive();
    if (index < 0 || index >= fieldCount())
        throw DatabaseError(DatabaseError::Kind::Field,
                            QStringLiteral("Campo de índice %1 inexistente").arg(index));
    return Field(this, index);
}

Field ClientDataSet::fieldByName(const QString &name)
{
    requireActive();
    const int index = fieldIndex(name);
    if (index < 0)
        throw DatabaseError(DatabaseError::Kind::Field,
                            QStringLiteral("Campo \"%1\" não encontrado").arg(name));
    return Field(this, index);
}

void ClientDataSet::requireActive() const
{
    if (!m_active)
        throw DatabaseError(DatabaseError::Kind::Field,
                            QStringLiteral("Conjunto de dados fechado"));
}

void ClientDataSet::requireRow() const
{
    requireActive();
    if (m_rowCount == 0)
        throw DatabaseError(DatabaseError::Kind::Field,
                            QStringLiteral("Conjunto de dados vazio"));
}

// Every cursor move discards unposted edits through cancel().
void ClientDataSet::first()
{
    cancel();
    m_row = 0;
    m_bof = true;
    // On an empty dataset both bof and eof are true and the row stays 0.
    m_eof = m_rowCount == 0;
}

void ClientDataSet::last()
{
    cancel();
    // Row 0 is kept on an empty dataset; recNo() still reports -1 there.
    m_row = m_rowCount > 0 ? m_rowCount - 1 : 0;
    m_eof = true;
    m_bof = m_rowCount == 0;
}

void ClientDataSet::next()
{
    cancel();
    // Moving past the last row leaves m_row on the last row and only sets eof.
    if (m_row + 1 < m_rowCount) {
        ++m_row;
        m_bof = false;
    } else {
        m_eof = true;
    }
}

void ClientDataSet::prior()
{
    cancel();
    if (m_row > 0) {
        --m_row;
        m_eof = false;
    } else {
        m_bof = true;
    }
}

// Out-of-range rows are clamped: on 10 rows, moveTo(15) lands on row 9 and moveTo(-3) on row 0,
// with both flags cleared either way.
void ClientDataSet::moveTo(int row)
{
    cancel();
    if (m_rowCount == 0)
        return;
    m_row = qBound(0, row, m_rowCount - 1);
    m_bof = m_eof = false;
}

// No range or active check is done by this and the other random-access readers; row and column
// must be valid.
bool ClientDataSet::isNull(int row, int column) const
{
    return m_columns[size_t(column)]->isNull(size_t(row));
}

QVariant ClientDataSet::value(int row, int column) const
{
    const Column &c = *m_columns[size_t(column)];
    if (c.isNull(size_t(row)))
        return QVariant();
    switch (c.storage) {
    case Storage::Int32:
        // Int64 and Bcd fields always come back as qint64, whether or not the column was widened,
        // so callers see one variant type per field.
        if (c.type == DataType::Int64 || c.type == DataType::Bcd)
            return QVariant(qint64(c.i32[size_t(row)]));
        return QVariant(int(c.i32[size_t(row)]));
    case Storage::Int64:
        return QVariant(c.i64[size_t(row)]);
    case Storage::Double:
        return QVariant(c.f64[size_t(row)]);
    case Storage::Text:
        return QVariant(QString::fromUtf8(c.strings.at(c.text[size_t(row)])));
    case Storage::DateTime:
        return QVariant(fromNaiveMsecs(c.i64[size_t(row)]));
    case Storage::Blob:
        return QVariant(c.blobs[size_t(row)]);
    }
    return QVariant();
}

// Integers and doubles are read straight from their arrays; other storages go through the QVariant
// built by value().
double ClientDataSet::floatValue(int row, int column) const
{
    const Column &c = *m_columns[size_t(column)];
    if (c.isNull(size_t(row)))
        return 0.0;
    switch (c.storage) {
    case Storage::Int32:
    case Storage::Int64:
        return double(c.intAt(size_t(row)));
    case Storage::Double:
        return c.f64[size_t(row)];
    default:
        return value(row, column).toDouble();
    }
}

qint64 ClientDataSet::intValue(int row, int column) const
{
    const Column &c = *m_columns[size_t(column)];
    if (c.isNull(size_t(row)))
        return 0;
    switch (c.storage) {
    case Storage::Int32:
    case Storage::Int64:
        return c.intAt(size_t(row));
    case Storage::Double:
        // Rounded half away from zero: 2.5 gives 3 and -2.5 gives -3.
        return qint64(std::llround(c.f64[size_t(row)]));
    default:
        return value(row, column).toLongLong();
    }
}

QString ClientDataSet::stringValue(int row, int column) const
{
    const Column &c = *m_columns[size_t(column)];
    // Text columns skip the QVariant round trip; other columns give the same text as displayText.
    if (c.storage == Storage::Text)
        return c.isNull(size_t(row)) ? QString()
                                     : QString::fromUtf8(c.strings.at(c.text[size_t(row)]));
    return displayText(row, column);
}

QByteArrayView ClientDataSet::utf8Value(int row, int column) const
{
    const Column &c = *m_columns[size_t(column)];
    // An empty view for non-text columns and for nulls, so a caller cannot tell an empty string
    // from null here.
    if (c.storage != Storage::Text || c.isNull(size_t(row)))
        return QByteArrayView();
    return c.strings.at(c.text[size_t(row)]);
}

qint64 ClientDataSet::dateTimeMsecs(int row, int column) const
{
    const Column &c = *m_columns[size_t(column)];
    // 0 for nulls and for columns that do not hold dates.
    if (c.storage != Storage::DateTime || c.isNull(size_t(row)))
        return 0;
    return c.i64[size_t(row)];
}

QString ClientDataSet::displayText(int row, int column) const
{
    return textOf(value(row, column));
}

// Snapshots every column of the current row into the buffer; calling it again while editing keeps
// the pending changes.
void ClientDataSet::edit()
{
    requireRow();
    if (m_editing)
        return;
    m_editBuffer.clear();
    for (int c = 0; c < fieldCount(); ++c)
        m_editBuffer.append(value(m_row, c));
    m_editing = true;
}

// Writes every column back, changed or not, so a Field::setValue value that passed conversion is
// stored on this row only.
void ClientDataSet::post()
{
    if (!m_editing)
        return;
    for (int c = 0; c < fieldCount(); ++c)
        storeValue(m_row, c, m_editBuffer[c]);
    m_editing = false;
    m_editBuffer.clear();
}

void ClientDataSet::cancel()
{
    m_editing = false;
    m_editBuffer.clear();
}

// While editing, reads come from the buffer so pending changes are visible before post().
QVariant ClientDataSet::currentValue(int column) const
{
    requireRow();
    if (m_editing)
        return m_editBuffer[column];
    return value(m_row, column);
}

void ClientDataSet::setCurrentValue(int column, const QVariant &value)
{
    if (!m_editing)
        throw DatabaseError(DatabaseError::Kind::Field,
                            QStringLiteral("O conjunto de dados não está em modo de edição"));
    // Null clears the value without conversion, for any field type.
    const FieldDef &def = m_fields[column];
    if (value.isNull()) {
        m_editBuffer[column] = QVariant();
        return;
    }
    // Convert now so that a bad value fails at the assignment, not at post().
    QVariant converted;
    switch (storageFor(def.type)) {
    case Storage::Int32:
    case Storage::Int64: {
        bool ok = false;
        // Doubles are rounded (2.6 gives 3); anything else must convert through toLongLong, so
        // "12" is accepted and "abc" throws.
        const qint64 v = value.typeId() == QMetaType::Double
            ? qint64(std::llround(value.toDouble()))
            : value.toLongLong(&ok);
        if (value.typeId() != QMetaType::Double && !ok)
            throw DatabaseError(DatabaseError::Kind::Field,
                                QStringLiteral("'%1' não é um valor inteiro válido para o campo %2")
                                    .arg(value.toString(), def.name));
        // The buffer holds qint64 for Int64 and Bcd fields and int for the rest, matching what
        // value() returns for stored rows.
        converted = def.type == DataType::Int64 || def.type == DataType::Bcd ? QVariant(v)
                                                                              : QVariant(int(v));
        break;
    }
    case Storage::Double:
        converted = value.typeId() == QMetaType::QString ? textToDouble(value.toString(), def.name)
                                                         : value.toDouble();
        break;
    case Storage::Text:
        converted = value.toString();
        break;
    case Storage::DateTime:
        // Only QDate and QDateTime are accepted, each passed through naive(); text and numbers
        // throw.
        if (value.typeId() == QMetaType::QDate)
            converted = naive(value.toDate());
        else if (value.typeId() == QMetaType::QDateTime)
            converted = naive(value.toDateTime());
        else
            throw DatabaseError(DatabaseError::Kind::Field,
                                QStringLiteral("Valor inválido para o campo de data %1").arg(def.name));
        break;
    case Storage::Blob:
        converted = value.toByteArray();
        break;
    }
    m_editBuffer[column] = converted;
}

void ClientDataSet::storeValue(int row, int column, const QVariant &value)
{
    Column &c = *m_columns[size_t(column)];
    const size_t r = size_t(row);
    // The null bit is set first; for a null only the bit changes and the old array slot is left as
    // it was.
    c.setNull(r, value.isNull());
    if (value.isNull())
        return;
    switch (c.storage) {
    case Storage::Int32:
    case Storage::Int64:
        c.setInt(r, value.toLongLong());
        break;
    case Storage::Double:
        c.f64[r] = value.toDouble();
        break;
    case Storage::Text:
        // Interns the new text; the previous index is simply overwritten in the text array.
        c.text[r] = c.strings.intern(value.toString().toUtf8());
        break;
    case Storage::DateTime:
        // Stored back as the same 64-bit millisecond count that loadFrom reads from the driver and
        // value() turns into a QDateTime.
        c.i64[r] = toNaiveMsecs(value.toDateTime());
        break;
    case Storage::Blob:
        c.blobs[r] = value.toByteArray();
        break;
    }
}

qint64 ClientDataSet::memoryUsage() const
{
    qint64 total = 0;
    for (const auto &column : m_columns)
        total += column->memoryUsage();
    return total;
}

} // namespace r14::db
