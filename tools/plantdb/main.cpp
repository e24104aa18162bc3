// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "Commands.h"

#include "db/DatabaseError.h"
#include "plantdb/PlantDbError.h"

#include <QCoreApplication>

#include <cstdio>

using namespace r14::plantdb::tool;

namespace {

// Entry point of the plantdb tool: it takes the first argument as the command name, hands the
// remaining arguments and a stdout stream to the matching command function, and maps failures to
// exit codes. No arguments prints the usage to stderr and exits with 2; --help prints it to stdout
// and exits with 0. A UsageError prints its message plus the usage and exits with 2, while tool,
// database and standard exceptions print only the message and exit with 1.
constexpr char usage[] =
    "Uso:\n"
    "  plantdb generate --out ARQUIVO [--seed N] [--days D] [--head-per-day H] [--companies C]\n"
    "                   [--date AAAA-MM-DD] [--force]\n"
    "  plantdb init --out ARQUIVO [--force]\n"
    "  plantdb query --db ARQUIVO [--user U --password P] [--param NOME=TIPO:VALOR]...\n"
    "                [--null NOME=TIPO]... SQL\n"
    "  plantdb translate [--db ARQUIVO] SQL\n"
    "TIPO: float, integer, string, date (AAAA-MM-DD) ou datetime (AAAA-MM-DD HH:MM:SS).\n";

void printError(const QString &message)
{
    // The message is converted to the local 8-bit encoding for the terminal.
    std::fprintf(stderr, "plantdb: %s\n", message.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    // --help is recognised only as the first argument.
    if (arguments.isEmpty() || arguments.first() == QLatin1String("--help")) {
        std::fputs(usage, arguments.isEmpty() ? stderr : stdout);
        return arguments.isEmpty() ? 2 : 0;
    }
    const QString command = arguments.takeFirst();
    QTextStream out(stdout);
    try {
        if (command == QLatin1String("generate"))
            return generateCommand(arguments, out);
        if (command == QLatin1String("init"))
            return initCommand(arguments, out);
        if (command == QLatin1String("query"))
            return queryCommand(arguments, out);
        if (command == QLatin1String("translate"))
            return translateCommand(arguments, out);
        throw UsageError(QStringLiteral("comando desconhecido: %1").arg(command));
    } catch (const UsageError &error) {
        // Flushing first writes any rows already buffered for stdout before the error appears on
        // stderr.
        out.flush();
        printError(error.message());
        std::fputs(usage, stderr);
        return 2;
    } catch (const r14::plantdb::PlantDbError &error) {
        out.flush();
        printError(error.message());
    } catch (const r14::db::DatabaseError &error) {
        out.flush();
        printError(error.message());
    } catch (const std::exception &error) {
        out.flush();
        printError(QString::fromLocal8Bit(error.what()));
    }
    return 1;
}
