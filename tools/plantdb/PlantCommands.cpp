// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// generate and init: new plant databases with the files a host needs beside them.
#include "Arguments.h"
#include "Commands.h"

#include "plantdb/DeploymentFiles.h"
#include "plantdb/Generator.h"
#include "plantdb/PlantDatabase.h"
#include "plantdb/PlantDbError.h"

#include <QElapsedTimer>
#include <QFileInfo>

namespace r14::plantdb::tool {

namespace {

// The login the generated plant gives the host.
const QString plantUser = QStringLiteral("KELVO_R14");

// All three files are checked before any work, so a refusal costs nothing.
void checkTargets(const QString &databasePath, bool force)
{
    // With --force nothing is checked, and the existing files are later replaced.
    if (force)
        return;
    // The connection text and the library config sit at paths derived from the database path, so
    // all three can be checked here up front.
    const DeploymentFiles files = DeploymentFiles::besideDatabase(databasePath);
    for (const QString &path : {databasePath, files.connectionText, files.libraryConfig}) {
        if (QFileInfo::exists(path))
            throw PlantDbError(QStringLiteral("O arquivo %1 já existe; use --force para substituí-lo.")
                                   .arg(QFileInfo(path).absoluteFilePath()));
    }
}

void printFiles(const PlantDatabase &plant, QTextStream &out)
{
    const DeploymentFiles files = DeploymentFiles::besideDatabase(plant.path);
    // The files' own permission bits are not checked here; the notes about owner-only reading are
    // fixed text.
    out << "Banco: " << plant.path << '\n'
        << "Parâmetros de conexão do ERP: " << files.connectionText << " (somente o dono lê)\n"
        << "Configuração da biblioteca: " << files.libraryConfig << " (somente o dono lê)\n";
}

} // namespace

int generateCommand(const QStringList &arguments, QTextStream &out)
{
    // Every option is declared, so any other option is a usage error raised by the Arguments
    // constructor.
    const Arguments args(arguments, {valueOption("out"), valueOption("seed"), valueOption("days"),
                                     valueOption("head-per-day"), valueOption("companies"),
                                     valueOption("date"), flagOption("force")});
    if (!args.positional().isEmpty())
        throw UsageError(QStringLiteral("argumento inesperado: %1").arg(args.positional().first()));
    // The path is made absolute, so the database, the deployment files beside it and the printed
    // paths all agree regardless of the working directory.
    const QString path = QFileInfo(args.required(QStringLiteral("out"))).absoluteFilePath();
    const bool force = args.isSet(QStringLiteral("force"));

    GeneratorOptions options;
    // The range stops at qint64's maximum, so the cast to quint64 never changes the value; the
    // seed defaults to 1.
    options.seed = quint64(args.number(QStringLiteral("seed"), 1, 0, std::numeric_limits<qint64>::max()));
    // The defaults come from GeneratorOptions itself, so only explicit values are range-checked
    // here.
    options.days = int(args.number(QStringLiteral("days"), options.days, 1, 3660));
    options.headPerDay = int(args.number(QStringLiteral("head-per-day"), options.headPerDay, 1, 10000));
    options.companies = int(args.number(QStringLiteral("companies"), options.companies, 1, 99));
    if (args.isSet(QStringLiteral("date"))) {
        // Only an ISO date such as 2024-03-31 is accepted, and it sets lastDate; an invalid date
        // gives a usage error.
        options.lastDate = QDate::fromString(args.value(QStringLiteral("date")), Qt::ISODate);
        if (!options.lastDate.isValid())
            throw UsageError(QStringLiteral("--date deve estar no formato AAAA-MM-DD"));
    }
    // Options are checked before the target files, and both happen before any database work
    // starts.
    validate(options);
    checkTargets(path, force);

    // The timer covers building and filling the database, but not writing the deployment files
    // afterwards.
    QElapsedTimer timer;
    timer.start();
    GenerationSummary summary;
    // The generator runs inside buildPlantDatabase through this callback; the lambda fills summary
    // by reference, which is why summary is declared before the call.
    const PlantDatabase plant = buildPlantDatabase(path, plantUser, force,
                                                   [&](SqliteDb &db, const Credentials &credentials) {
                                                       summary = generatePlant(db, credentials, options);
                                                   });
    // Elapsed milliseconds are turned into seconds, e.g. 2400 ms becomes 2.4 s.
    const double seconds = timer.elapsed() / 1000.0;
    writeDeploymentFiles(plant.path, plant.credentials, 1, force);

    out << "Planta gerada: " << summary.totalRows() << " linhas em " << QString::number(seconds, 'f', 1)
        << " s (" << qint64(summary.totalRows() / std::max(seconds, 0.001)) << " linhas/s)\n";
    printFiles(plant, out);
    out << "Abates: " << summary.firstSlaughter.toString(Qt::ISODate) << " a "
        << summary.lastSlaughter.toString(Qt::ISODate) << " (sem abate aos domingos); última expedição: "
        << (summary.lastShipment.isValid() ? summary.lastShipment.toString(Qt::ISODate) : QStringLiteral("nenhuma"))
        << '\n';
    out << "Linhas por tabela:\n";
    for (const auto &[table, rows] : summary.rowsPerTable)
        out << "  " << table.leftJustified(40, u' ') << ' ' << rows << '\n';
    // Prints the report filters that match the generated data: line, family, SIF Origem 0 and the
    // slaughter date span in dd/MM/yyyy.
    out << "Relatório com dados: linha de produção " << summary.lineId << " (" << summary.lineDescription
        << "), família " << summary.familyCode << " (" << summary.familyDescription
        << "), SIF Origem 0, data de abate entre " << summary.firstSlaughter.toString(QStringLiteral("dd/MM/yyyy"))
        << " e " << summary.lastSlaughter.toString(QStringLiteral("dd/MM/yyyy"))
        << ", sem filtro de carregamento.\n";
    return 0;
}

// Like generate, but buildPlantDatabase receives an empty callback, so the database keeps its
// schema and objects but no rows.
int initCommand(const QStringList &arguments, QTextStream &out)
{
    const Arguments args(arguments, {valueOption("out"), flagOption("force")});
    if (!args.positional().isEmpty())
        throw UsageError(QStringLiteral("argumento inesperado: %1").arg(args.positional().first()));
    const QString path = QFileInfo(args.required(QStringLiteral("out"))).absoluteFilePath();
    const bool force = args.isSet(QStringLiteral("force"));
    // The target files are checked first, so an existing file stops the command before any file is
    // created.
    checkTargets(path, force);
    const PlantDatabase plant = buildPlantDatabase(path, plantUser, force, {});
    writeDeploymentFiles(plant.path, plant.credentials, 1, force);
    out << "Banco vazio criado com o esquema, os objetos, o papel KELVO_USER e o usuário "
        << plant.credentials.userName << ".\n";
    printFiles(plant, out);
    return 0;
}

} // namespace r14::plantdb::tool
