#include "platform/file_change_watch.h"

#include <QFileInfo>

namespace veyra::platform {
namespace {

bool &watchesRefused() {
    static bool refused = false;
    return refused;
}

}  // namespace

void FileChangeWatch::refuseWatchesForTesting(bool refuse) {
    watchesRefused() = refuse;
}

FileChangeWatch::FileChangeWatch(QObject *parent) : QObject(parent) {
    // A write is several notices (the lock file, the new file, the rename); the owner reads once.
    m_coalesce.setSingleShot(true);
    m_coalesce.setInterval(0);
    connect(&m_coalesce, &QTimer::timeout, this, &FileChangeWatch::changed);
}

bool FileChangeWatch::watch(const QString &filePath) {
    stop();
    const QFileInfo info(filePath);
    m_file = info.absoluteFilePath();
    m_folder = info.absolutePath();
    return rewatch();
}

bool FileChangeWatch::rewatch() {
    if (m_file.isEmpty()) return false;
    if (!m_watcher) {
        if (watchesRefused() || !fileChangeNoticesAvailable()) return false;
        m_watcher = new QFileSystemWatcher(this);
        connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &FileChangeWatch::onNotice);
        connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &FileChangeWatch::onNotice);
    }
    m_watching = addWatches();
    if (!m_watching) {
        // Half a watch would miss changes; the owner looks for itself until both can be had.
        delete m_watcher;
        m_watcher = nullptr;
    }
    return m_watching;
}

void FileChangeWatch::stop() {
    m_coalesce.stop();
    delete m_watcher;
    m_watcher = nullptr;
    m_watching = false;
}

bool FileChangeWatch::addWatches() {
    if (watchesRefused()) return false;
    if (!m_watcher->directories().contains(m_folder) && !m_watcher->addPath(m_folder)) return false;
    // The file is watched as well, for a writer that changes it in place; a file that is not there yet
    // shows up as a change of its folder, and is watched from then on.
    // A watch still listed may hold a file that a rename has just unlinked: watched afresh, it is the
    // file now at the path.
    if (m_watcher->files().contains(m_file)) m_watcher->removePath(m_file);
    if (QFileInfo::exists(m_file) && !m_watcher->addPath(m_file)) return !QFileInfo::exists(m_file);
    return true;
}

void FileChangeWatch::onNotice() {
    // A file replaced by a rename drops its watch, and a folder removed drops the folder's: put them
    // back on whatever now sits at the paths.
    if (m_watcher && !addWatches()) {
        m_watching = false;
        // Not deleted here: the notice being delivered came from it.
        m_watcher->deleteLater();
        m_watcher = nullptr;
        Q_EMIT watchLost();
    }
    m_coalesce.start();
}

}  // namespace veyra::platform
