// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "db/Connection.h"
#include "plantdb/Fixtures.h"

#include <QTemporaryDir>

#include <exception>

namespace r14::test {

// The catalogue fixture of the plant database (companies, families, destinations...)
// in a temporary folder, with an open connection as the session would have it.
class PlantFixture
{
public:
    bool create(const QString &name = QStringLiteral("base"))
    {
        try {
            const plantdb::FixtureDatabase fixture = plantdb::createFixture(m_folder.path(), name);
            m_connection.setDatabase(fixture.databaseValue());
            m_connection.setUserName(fixture.credentials.userName);
            m_connection.setPassword(fixture.credentials.password);
            m_connection.open();
            return true;
        } catch (const std::exception &error) {
            m_error = QString::fromUtf8(error.what());
            return false;
        }
    }

    db::Connection &connection() { return m_connection; }
    QString error() const { return m_error; }

private:
    QTemporaryDir m_folder;
    db::Connection m_connection;
    QString m_error;
};

} // namespace r14::test
