#pragma once
// Notice of changes to one file, without polling: the file and its folder are watched, since a writer
// that replaces the file by renaming a new one over it leaves a watch on the old file with nothing to
// see. Notices that arrive together are given as one.
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

namespace veyra::platform {

// Whether the system can tell this process of file changes at all (implemented once per system). Where
// it cannot, Qt's watcher falls back to looking at every watched path once a second, which is more
// waking than the owner's own tick; a watch is then refused.
bool fileChangeNoticesAvailable();

class FileChangeWatch : public QObject {
    Q_OBJECT
public:
    explicit FileChangeWatch(QObject *parent = nullptr);

    // Starts watching the file (which need not exist yet) and its folder. False when either cannot be
    // watched: a folder that is missing, or the system's limit of watches reached; nothing is then
    // watched and the owner has to look for itself.
    bool watch(const QString &filePath);
    // Tries again after watch() failed, for as long as that lasts; true once watched.
    bool rewatch();
    void stop();
    bool watching() const { return m_watching; }

    // Tests: every watch asked for from now on fails, as it does at the watch limit.
    static void refuseWatchesForTesting(bool refuse);

Q_SIGNALS:
    // Something in the folder or the file changed; the file may be a new one.
    void changed();
    // The watch could not be kept (the folder went away, the watch limit was reached).
    void watchLost();

private:
    void onNotice();
    bool addWatches();

    QFileSystemWatcher *m_watcher = nullptr;
    QTimer m_coalesce;
    QString m_file;
    QString m_folder;
    bool m_watching = false;
};

}  // namespace veyra::platform
