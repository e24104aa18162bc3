// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "Arguments.h"

#include "Commands.h"

namespace r14::plantdb::tool {

QCommandLineOption valueOption(const char *name)
{
    // "valor" is only the value name shown in help text; an empty description is given.
    return QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("valor"));
}

QCommandLineOption flagOption(const char *name)
{
    return QCommandLineOption(QString::fromLatin1(name));
}

Arguments::Arguments(const QStringList &arguments, const QList<QCommandLineOption> &options)
{
    // With this mode, "-out x" is read the same as "--out x".
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    m_parser.addOptions(options);
    // QCommandLineParser treats the first element as the program name, so "plantdb" is prepended
    // before the command's own arguments.
    if (!m_parser.parse(QStringList{QStringLiteral("plantdb")} + arguments))
        throw UsageError(m_parser.errorText());
}

QString Arguments::required(const QString &name) const
{
    // An empty value is treated the same as an absent option, so "--out ''" also fails with "falta
    // --out".
    const QString text = m_parser.value(name);
    if (text.isEmpty())
        throw UsageError(QStringLiteral("falta --%1").arg(name));
    return text;
}

qint64 Arguments::number(const QString &name, qint64 fallback, qint64 low, qint64 high) const
{
    if (!m_parser.isSet(name))
        return fallback;
    bool ok = false;
    const qint64 value = m_parser.value(name).toLongLong(&ok);
    // A value that is not an integer or lies out of range throws; e.g. with the range [1, 3660],
    // "--days 0" and "--days x" both fail, while an absent --days returns the fallback.
    if (!ok || value < low || value > high)
        throw UsageError(QStringLiteral("--%1 deve ser um número inteiro entre %2 e %3").arg(name).arg(low).arg(high));
    return value;
}

QString Arguments::statement() const
{
    const QStringList rest = m_parser.positionalArguments();
    // Zero positional arguments, or SQL split into several words because it was not quoted, both
    // fail.
    if (rest.size() != 1)
        throw UsageError(QStringLiteral("informe exatamente um comando SQL (entre aspas)"));
    return rest.first();
}

} // namespace r14::plantdb::tool
