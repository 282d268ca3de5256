#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QThread>
#include <optional>
#include <utility>

#include "platform/help_viewer.h"

namespace veyra::platform {
namespace {

// Lives on the GUI thread; only the question itself runs on the worker thread.
class CompiledHelpLookup : public QObject {
public:
    ~CompiledHelpLookup() override { endWorker(); }

    void start() {
        if (m_answer || m_worker) return;
        const std::function<bool()> query = m_query ? m_query : queryCompiledHelpViewer;
        const quint64 round = m_round;
        m_worker = QThread::create([this, query, round] {
            bool viewer = false;
            try {
                viewer = query();
            } catch (...) {
                viewer = false;  // no answer: the pages that any browser shows
            }
            QMetaObject::invokeMethod(
                this, [this, round, viewer] { answered(round, viewer); }, Qt::QueuedConnection);
        });
        m_worker->start();
    }

    void whenKnown(std::function<void(bool)> then) {
        if (m_answer) {
            then(*m_answer);
            return;
        }
        m_waiting.append(std::move(then));
        start();
    }

    void setQuery(std::function<bool()> query) {
        endWorker();
        ++m_round;  // an answer of the old question still on its way is dropped
        m_query = std::move(query);
        m_answer.reset();
        m_waiting.clear();
    }

private:
    void answered(quint64 round, bool viewer) {
        if (round != m_round) return;
        endWorker();
        m_answer = viewer;
        const QList<std::function<void(bool)>> waiting = std::exchange(m_waiting, {});
        for (const std::function<void(bool)> &then : waiting) then(viewer);
    }

    // The question ends by itself within a few seconds; nothing of it may outlive the lookup.
    void endWorker() {
        if (!m_worker) return;
        m_worker->wait();
        delete m_worker;
        m_worker = nullptr;
    }

    std::function<bool()> m_query;
    std::optional<bool> m_answer;
    QThread *m_worker = nullptr;
    quint64 m_round = 0;
    QList<std::function<void(bool)>> m_waiting;
};

CompiledHelpLookup &lookup() {
    static QPointer<CompiledHelpLookup> instance;
    if (!instance) {
        instance = new CompiledHelpLookup();
        instance->setParent(QCoreApplication::instance());
    }
    return *instance;
}

}  // namespace

void lookUpCompiledHelpViewer() {
    lookup().start();
}

void whenCompiledHelpViewerKnown(std::function<void(bool)> then) {
    lookup().whenKnown(std::move(then));
}

void setCompiledHelpViewerQuery(std::function<bool()> query) {
    lookup().setQuery(std::move(query));
}

}  // namespace veyra::platform
