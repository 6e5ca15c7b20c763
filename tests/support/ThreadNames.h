#pragma once
// The names of this process's threads, as the system lists them in
// /proc/self/task (Qt's fill threads are "Thread (pooled)"); empty where the
// system does not list them.
#include <QDir>
#include <QFile>
#include <QStringList>

namespace tolvik::test {

inline QStringList ThreadNames()
{
    QStringList names;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly))
            names << QString::fromUtf8(comm.readAll()).trimmed();
    }
    return names;
}

} // namespace tolvik::test
