// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QCommandLineParser>
#include <QStringList>

namespace r14::plantdb::tool {

// QCommandLineParser for one command's arguments; unknown options are usage errors.
class Arguments
{
public:
    Arguments(const QStringList &arguments, const QList<QCommandLineOption> &options);

    bool isSet(const QString &name) const { return m_parser.isSet(name); }
    QString value(const QString &name) const { return m_parser.value(name); }
    QStringList values(const QString &name) const { return m_parser.values(name); }
    QStringList positional() const { return m_parser.positionalArguments(); }

    // The option's value, required and non-empty.
    QString required(const QString &name) const;
    // A whole number within [low, high]; `fallback` when the option is absent.
    qint64 number(const QString &name, qint64 fallback, qint64 low, qint64 high) const;
    // The one positional argument (the SQL text).
    QString statement() const;

private:
    QCommandLineParser m_parser;
};

QCommandLineOption valueOption(const char *name);
QCommandLineOption flagOption(const char *name);

} // namespace r14::plantdb::tool
