// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// The real plug-in file, loaded into this process by path as a host loads it.
#include "PluginLoader.h"
#include "session/SessionFixture.h"

#include <QFile>
#include <QProcess>
#include <QTest>

using namespace r14;
using namespace Qt::StringLiterals;

namespace {

const QString pluginPath = QStringLiteral(R14_PLUGIN_FILE);

bool pluginIsMapped()
{
    QFile maps(u"/proc/self/maps"_s);
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains(QFile::encodeName(pluginPath));
}

} // namespace

class tst_PluginLoader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exportTableHoldsExactlyTheFiveFunctions();
    void loadRunUnloadLeavesNothingBehind();
};

void tst_PluginLoader::exportTableHoldsExactlyTheFiveFunctions()
{
    QProcess nm;
    nm.start(u"nm"_s, {u"-D"_s, u"--defined-only"_s, pluginPath});
    QVERIFY(nm.waitForFinished());
    QCOMPARE(nm.exitCode(), 0);
    QStringList names;
    for (const QByteArray &line : nm.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() != 3 || fields.at(1).size() != 1)
            continue;
        // Lower case is a local symbol, which no host can look up (the sanitizers
        // leave some in the table); u, v and w are global whatever their case.
        const char type = fields.at(1).at(0);
        if (QChar::isUpper(uint(uchar(type))) || QByteArrayView("uvw").contains(type))
            names << QString::fromLatin1(fields.at(2));
    }
    names.sort();
    QCOMPARE(names, (QStringList{u"DBSyncXE"_s, u"Ex_F_RMapeamentoExpedicaoQuartosV8"_s,
                                 u"Ex_F_RMapeamentoExpedicaoQuatosV6"_s, u"LibExit"_s,
                                 u"SetEmpresa"_s}));
}

void tst_PluginLoader::loadRunUnloadLeavesNothingBehind()
{
    test::SessionFixture fixture;
    QVERIFY2(fixture.create(), qPrintable(fixture.error()));

    // Twice: a host may load the library again after unloading it.
    for (int round = 0; round < 2; ++round) {
        hostsim::PluginLoader plugin;
        QVERIFY2(plugin.load(pluginPath), qPrintable(plugin.errorString()));
        QVERIFY(pluginIsMapped());
        R14_VERIFY_NO_THROW(plugin.dbSyncXE(fixture.connectionText(u"1"_s)));
        R14_VERIFY_NO_THROW(plugin.setEmpresa(2));
        R14_VERIFY_NO_THROW(plugin.reportV8(false));
        R14_VERIFY_NO_THROW(plugin.libExit());
        plugin.unload();
        QVERIFY2(!pluginIsMapped(), "the library stays in memory after unloading");
    }
}

QTEST_MAIN(tst_PluginLoader)
#include "tst_PluginLoader.moc"
