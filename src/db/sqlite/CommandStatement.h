// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "db/Driver.h"

#include <memory>

namespace r14::db::sqlite {

struct ConnectionCore;

// A statement that returns no rows and runs in the driver itself (SET ROLE,
// anonymous blocks).
class CommandStatement : public DriverStatement
{
public:
    explicit CommandStatement(std::shared_ptr<ConnectionCore> core)
        : m_core(std::move(core))
    {
    }

    qint64 rowsAffected() const override { return 0; }
    int columnCount() const override { return 0; }
    ColumnMeta column(int index) const override;
    bool fetch() override { return false; }
    bool isNull(int column) override;
    qint64 int64Value(int column) override;
    double doubleValue(int column) override;
    QByteArrayView utf8Value(int column) override;
    qint64 dateTimeValue(int column) override;
    QByteArray blobValue(int column) override;

protected:
    std::shared_ptr<ConnectionCore> m_core;
};

// SET ROLE name IDENTIFIED BY password, checked against ORA_ROLES. The statement
// holds a password: no error names its text.
class RoleStatement final : public CommandStatement
{
public:
    RoleStatement(std::shared_ptr<ConnectionCore> core, const QString &sql);
    void execute(const ParamList &params) override;

private:
    QString m_role;
    QString m_password;
    bool m_none = false;
};

struct BlockCall;

// BEGIN name[(arguments)]; ... END; running stored procedures of ORA_ROUTINES,
// all or nothing.
class BlockStatement final : public CommandStatement
{
public:
    BlockStatement(std::shared_ptr<ConnectionCore> core, const QString &sql);
    ~BlockStatement() override;
    void execute(const ParamList &params) override;

private:
    std::vector<BlockCall> m_calls;
};

} // namespace r14::db::sqlite
