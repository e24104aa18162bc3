// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/odbc/OdbcHandle.h"

#include <QStringList>

#include <utility>
#include <vector>

namespace r14::db::odbc {

namespace {

// text joins the message of every record, while the SQLSTATE and native code come from the first
// record only.
struct Diagnostics
{
    QString text;
    QString sqlState; // of the first record
    int nativeCode = 0;
};

// Walks the records from 1 and stops when SQLGetDiagRecW no longer succeeds, which happens after
// the last record.
Diagnostics readDiagnostics(SQLSMALLINT type, SQLHANDLE handle)
{
    Diagnostics result;
    QStringList texts;
    std::vector<SQLWCHAR> message(512);
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        SQLRETURN rc = SQLGetDiagRecW(type, handle, record, state, &native, message.data(),
                                      SQLSMALLINT(message.size()), &length);
        // A message of 600 characters does not fit in 512, so the buffer grows to 601 and the same
        // record is read again.
        if (rc == SQL_SUCCESS_WITH_INFO && size_t(length) >= message.size()) {
            message.resize(size_t(length) + 1);
            rc = SQLGetDiagRecW(type, handle, record, state, &native, message.data(),
                                SQLSMALLINT(message.size()), &length);
        }
        if (!SQL_SUCCEEDED(rc))
            break;
        // Clamped so that a message that is still truncated is never read past the buffer.
        const qsizetype shown = qMin<qsizetype>(length, qsizetype(message.size()) - 1);
        texts.append(fromSqlText(message.data(), shown).trimmed());
        if (record == 1) {
            // The SQLSTATE is five characters; the sixth element holds the terminator.
            result.sqlState = fromSqlText(state, 5);
            result.nativeCode = int(native);
        }
    }
    result.text = texts.join(QStringLiteral("; "));
    return result;
}

} // namespace

OdbcHandle::OdbcHandle(SQLSMALLINT type, SQLHANDLE parent)
    : m_type(type)
{
    const SQLRETURN rc = SQLAllocHandle(type, parent, &m_handle);
    if (SQL_SUCCEEDED(rc))
        return;
    // Left null on failure, so the destructor frees nothing.
    m_handle = SQL_NULL_HANDLE;
    if (parent != SQL_NULL_HANDLE) {
        // The parent holds the reason why its child could not be made.
        const SQLSMALLINT parentType = type == SQL_HANDLE_STMT ? SQL_HANDLE_DBC : SQL_HANDLE_ENV;
        const Diagnostics diag = readDiagnostics(parentType, parent);
        throw DatabaseError(DatabaseError::Kind::Connection,
                            QStringLiteral("Falha ao preparar o acesso ODBC: %1").arg(diag.text),
                            diag.nativeCode);
    }
    // Reached with a null parent, as when the environment handle is allocated.
    throw DatabaseError(DatabaseError::Kind::Connection,
                        QStringLiteral("O gerenciador de drivers ODBC não pôde ser iniciado"));
}

OdbcHandle::~OdbcHandle()
{
    reset();
}

// The source is left null, so only one of the two objects frees the handle.
OdbcHandle::OdbcHandle(OdbcHandle &&other) noexcept
    : m_type(other.m_type)
    , m_handle(std::exchange(other.m_handle, SQLHANDLE(SQL_NULL_HANDLE)))
{
}

OdbcHandle &OdbcHandle::operator=(OdbcHandle &&other) noexcept
{
    // A self-move is skipped, because reset would free the very handle that is meant to be kept.
    if (this != &other) {
        reset();
        m_type = other.m_type;
        m_handle = std::exchange(other.m_handle, SQLHANDLE(SQL_NULL_HANDLE));
    }
    return *this;
}

void OdbcHandle::reset()
{
    if (m_handle != SQL_NULL_HANDLE)
        SQLFreeHandle(m_type, m_handle);
    m_handle = SQL_NULL_HANDLE;
}

void OdbcHandle::check(SQLRETURN rc, DatabaseError::Kind kind, const QString &context,
                       const QString &secret) const
{
    if (!SQL_SUCCEEDED(rc))
        fail(rc, kind, context, secret);
}

void OdbcHandle::fail(SQLRETURN rc, DatabaseError::Kind kind, const QString &context,
                      const QString &secret) const
{
    // The diagnostics are read first, before any other driver call on this handle can replace
    // them.
    Diagnostics diag = readDiagnostics(m_type, m_handle);
    if (diag.text.isEmpty())
        diag.text = QStringLiteral("o driver ODBC não informou o motivo (retorno %1)").arg(rc);
    if (!secret.isEmpty()) {
        // Also as it was escaped in a connection string, should the driver echo that.
        QString escaped = secret;
        escaped.replace(u'}', QStringLiteral("}}"));
        // The escaped form is replaced first. For a secret "x}", replacing "x}" inside "x}}" first
        // would leave a stray '}'.
        diag.text.replace(escaped, QStringLiteral("***"));
        diag.text.replace(secret, QStringLiteral("***"));
    }
    // Class 08 is a lost or refused connection, whatever was being done.
    if (diag.sqlState.startsWith(QLatin1String("08")))
        kind = DatabaseError::Kind::Connection;
    throw DatabaseError(kind, QStringLiteral("%1: %2").arg(context, diag.text), diag.nativeCode);
}

} // namespace r14::db::odbc
