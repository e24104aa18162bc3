// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "db/Driver.h"
#include "db/odbc/OdbcHandle.h"

#include <memory>

namespace r14::db::odbc {

// The environment and connection handles of one session. Statements share it with
// their connection, so a statement kept past its connection still frees its own
// handle before the session disconnects.
struct OdbcSession
{
    OdbcHandle environment;
    OdbcHandle connection;
    bool connected = false;

    OdbcSession() = default;
    OdbcSession(const OdbcSession &) = delete;
    OdbcSession &operator=(const OdbcSession &) = delete;
    ~OdbcSession();
};

class OdbcConnection final : public DriverConnection
{
public:
    // Connects at once, without any prompt; throws DatabaseError(Connection).
    explicit OdbcConnection(const ConnectionSettings &settings);

    std::unique_ptr<DriverStatement> prepare(const QString &sql, const ParamList &params) override;

private:
    std::shared_ptr<OdbcSession> m_session;
};

} // namespace r14::db::odbc
