// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

namespace r14::report::test {

// A private CUPS daemon with one queue whose backend copies each job (Qt's own PDF)
// and its options into a folder. Clients reach it through CUPS_SERVER, which must be
// set before the process first talks to CUPS.
class CupsQueue
{
public:
    // The name is used both when creating the queue and when making it the default destination.
    static constexpr const char *kQueue = "r14test";

    // Stops the daemon before the temporary folder member is removed, which happens after the
    // destructor body.
    ~CupsQueue() { stop(); }

    // Empty on success, otherwise why the queue could not be set up.
    QString start()
    {
        // With a path list given, findExecutable searches only those paths, so both tools must
        // live in /usr/sbin.
        const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin")});
        const QString lpadmin = QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {QStringLiteral("/usr/sbin")});
        if (cupsd.isEmpty() || lpadmin.isEmpty())
            return QStringLiteral("cupsd or lpadmin is not installed");
        if (!m_dir.isValid())
            return QStringLiteral("no temporary folder");
        const QString root = m_dir.path();
        // Creates every folder that the two configuration files and the backend's device URI refer
        // to.
        for (const char *sub : {"conf", "bin/backend", "spool", "tmp", "cache", "state", "log", "out"})
            QDir(root).mkpath(QString::fromLatin1(sub));
        // Links the system's CUPS helper folders into ServerBin, so the private daemon finds its
        // helpers while bin/backend holds only the copying backend.
        for (const char *sub : {"cgi-bin", "daemon", "filter", "monitor", "notifier", "driver"})
            QFile::link(QStringLiteral("/usr/lib/cups/") + QString::fromLatin1(sub),
                        root + QStringLiteral("/bin/") + QString::fromLatin1(sub));
        const QString backend = root + QStringLiteral("/bin/backend/r14copy");
        // Run with no arguments, CUPS uses the backend to discover devices, so it prints one
        // device line. A job arrives as a file in argument 6 or on stdin. The options file is
        // written before the rename, and the .part-to-.pdf rename makes the PDF appear only when
        // complete. So once waitForJob sees a job, jobOptions can already read it.
        write(backend, QStringLiteral(
            "#!/bin/sh\n"
            "if [ $# -eq 0 ]; then echo 'direct r14copy \"Unknown\" \"R14 copy\"'; exit 0; fi\n"
            "out=\"${DEVICE_URI#r14copy:}\"\n"
            "if [ -n \"$6\" ]; then cp \"$6\" \"$out/job-$1.part\"; else cat > \"$out/job-$1.part\"; fi\n"
            "printf 'copies=%s\\noptions=%s\\n' \"$4\" \"$5\" > \"$out/job-$1.txt\"\n"
            "mv \"$out/job-$1.part\" \"$out/job-$1.pdf\"\n"));
        // Backends that only their owner may run are run as root, which can write the folder.
        QFile::setPermissions(backend, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The daemon listens only on a socket inside the temporary folder and allows every request
        // without authentication.
        write(root + QStringLiteral("/conf/cupsd.conf"), QStringLiteral(
            "Listen %1/cups.sock\nLogLevel warn\nDefaultAuthType None\nBrowsing No\n"
            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
            "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n</Policy>\n").arg(root));
        // Every path the daemon writes lies under the temporary folder; only read-only data comes
        // from /usr/share/cups.
        write(root + QStringLiteral("/conf/cups-files.conf"), QStringLiteral(
            "ServerRoot %1/conf\nServerBin %1/bin\nDataDir /usr/share/cups\n"
            "DocumentRoot /usr/share/cups/doc-root\nRequestRoot %1/spool\nTempDir %1/tmp\n"
            "CacheDir %1/cache\nStateDir %1/state\nAccessLog %1/log/access_log\n"
            "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\nFileDevice No\nSandboxing Relaxed\n").arg(root));

        // Merged channels let readAll return both output streams for the error messages below.
        m_daemon.setProcessChannelMode(QProcess::MergedChannels);
        // -f keeps cupsd in the foreground, so this QProcess owns it and stop can end it. -c and
        // -s name the two files written above.
        m_daemon.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/conf/cupsd.conf"),
                               QStringLiteral("-s"), root + QStringLiteral("/conf/cups-files.conf")});
        if (!m_daemon.waitForStarted(5000))
            return QStringLiteral("cupsd did not start");
        const QString socket = root + QStringLiteral("/cups.sock");
        // Waits up to 100 × 50 ms = 5 s for the socket, returning the daemon's output early if it
        // exits.
        for (int i = 0; i < 100 && !QFile::exists(socket); ++i) {
            if (m_daemon.state() != QProcess::Running)
                return QStringLiteral("cupsd stopped: ") + QString::fromLocal8Bit(m_daemon.readAll());
            QThread::msleep(50);
        }
        if (!QFile::exists(socket))
            return QStringLiteral("cupsd did not open its socket");
        // Child processes inherit the environment, so lpadmin below, and any CUPS client in this
        // process that connects afterwards, reaches this daemon.
        qputenv("CUPS_SERVER", socket.toLocal8Bit());

        QProcess admin;
        admin.setProcessChannelMode(QProcess::MergedChannels);
        // -E enables the queue and lets it accept jobs. The device URI passes the output folder,
        // which the backend recovers by stripping the "r14copy:" prefix. -m raw sends jobs to the
        // backend without a driver.
        admin.start(lpadmin, {QStringLiteral("-p"), QString::fromLatin1(kQueue), QStringLiteral("-E"), QStringLiteral("-v"),
                              QStringLiteral("r14copy:") + outDir(), QStringLiteral("-m"), QStringLiteral("raw")});
        if (!admin.waitForFinished(10000) || admin.exitCode() != 0)
            return QStringLiteral("lpadmin failed: ") + QString::fromLocal8Bit(admin.readAll());
        // The default destination, for code that prints on the default printer.
        admin.start(lpadmin, {QStringLiteral("-d"), QString::fromLatin1(kQueue)});
        if (!admin.waitForFinished(10000) || admin.exitCode() != 0)
            return QStringLiteral("lpadmin -d failed: ") + QString::fromLocal8Bit(admin.readAll());
        // An empty string signals success.
        return QString();
    }

    // Asks the daemon to terminate and kills it after 5 s. It does nothing once the daemon is no
    // longer running, so the destructor can call it after an explicit stop.
    void stop()
    {
        if (m_daemon.state() == QProcess::Running) {
            m_daemon.terminate();
            if (!m_daemon.waitForFinished(5000))
                m_daemon.kill();
        }
    }

    QString outDir() const { return m_dir.path() + QStringLiteral("/out"); }

    // Waits for the next finished job; returns its PDF path, empty after the timeout.
    QString waitForJob(int number, int timeoutMs = 15000) const
    {
        // The number is the CUPS job id the caller expects. The file is polled every 50 ms, up to
        // 300 times with the default timeout.
        const QString pdf = outDir() + QStringLiteral("/job-%1.pdf").arg(number);
        for (int waited = 0; waited < timeoutMs && !QFile::exists(pdf); waited += 50)
            QThread::msleep(50);
        return QFile::exists(pdf) ? pdf : QString();
    }

    QString jobOptions(int number) const
    {
        QFile file(outDir() + QStringLiteral("/job-%1.txt").arg(number));
        // Holds the "copies=" and "options=" lines the backend wrote; it is empty if the job has
        // not finished.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    // Failures to open are ignored; a missing file only shows up later, as a daemon or backend
    // error.
    static void write(const QString &path, const QString &text)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(text.toUtf8());
    }

    QTemporaryDir m_dir;
    // Declared after m_dir, so it is destroyed before the folder is removed.
    QProcess m_daemon;
};

} // namespace r14::report::test
