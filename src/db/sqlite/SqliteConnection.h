// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "db/Driver.h"

#include <memory>

namespace r14::db::sqlite {

struct ConnectionCore;
struct Translation;

// An open plant database: prepares Oracle statements, translating queries and
// DML once per text (and bind types), and running SET ROLE and anonymous blocks
// itself.
class SqliteConnection final : public DriverConnection
{
public:
    explicit SqliteConnection(std::shared_ptr<ConnectionCore> core);
    ~SqliteConnection() override;

    std::unique_ptr<DriverStatement> prepare(const QString &sql, const ParamList &params) override;

    // The translation of a query or DML statement, from the cache when it is there.
    std::shared_ptr<const Translation> translation(const QString &sql, const ParamList &params);
    ConnectionCore &core() { return *m_core; }

private:
    std::shared_ptr<ConnectionCore> m_core;
};

} // namespace r14::db::sqlite
