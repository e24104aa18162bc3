// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once
// A plant database in a temporary folder with what a host needs beside it: the
// library's configuration (pointed at by R14_REPORT_CONFIG) and connection texts.

#include "plantdb/DeploymentFiles.h"
#include "plantdb/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Runs a statement of a test and fails with the error's text instead of an anonymous
// "unhandled exception".
#define R14_VERIFY_NO_THROW(statement)                                                  \
    do {                                                                                \
        try {                                                                           \
            statement;                                                                  \
        } catch (const std::exception &e_) {                                            \
            QFAIL(e_.what());                                                           \
        }                                                                               \
    } while (false)

namespace r14::test {

class SessionFixture
{
public:
    // Creates the "base" plant; false when that fails (see error()).
    bool create()
    {
        try {
            m_database = plantdb::createFixture(m_dir.path(), QStringLiteral("base"));
            writeConfig(plantdb::libraryConfig(m_database.credentials));
        } catch (const std::exception &e) {
            m_error = QString::fromUtf8(e.what());
            return false;
        }
        return true;
    }
    QString error() const { return m_error; }

    const plantdb::FixtureDatabase &database() const { return m_database; }
    QString folder() const { return m_dir.path(); }
    QString configPath() const { return m_dir.filePath(QStringLiteral("r14report.ini")); }

    // Rewrites the library's configuration and points the library at it.
    void writeConfig(const QByteArray &contents) const
    {
        QFile file(configPath());
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(contents);
        qputenv("R14_REPORT_CONFIG", QFile::encodeName(configPath()));
    }
    void restoreConfig() const { writeConfig(plantdb::libraryConfig(m_database.credentials)); }

    // The host's text for this plant; empty `company` leaves the line out.
    QByteArray connectionText(const QString &company, const QString &password = QString(),
                              const QString &userName = QString()) const
    {
        QByteArray text = "SERVER NAME=" + m_database.databaseValue().toUtf8() + "\r\n";
        text += "USER NAME="
                + (userName.isNull() ? m_database.credentials.userName : userName).toUtf8()
                + "\r\n";
        text += "PASSWORD="
                + (password.isNull() ? m_database.credentials.password : password).toUtf8()
                + "\r\n";
        if (!company.isNull())
            text += "DEFAULT COMPANY=" + company.toUtf8() + "\r\n";
        return text;
    }
    // Writes a connection text into the folder and returns its path.
    QString writeFile(const QString &name, const QByteArray &contents) const
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(contents);
        return path;
    }

private:
    QTemporaryDir m_dir;
    plantdb::FixtureDatabase m_database;
    QString m_error;
};

} // namespace r14::test
