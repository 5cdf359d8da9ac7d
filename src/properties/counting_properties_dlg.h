// What the folder and the multi-item properties dialogs share: a count on a worker
// thread whose totals show four times a second under a running marquee, and a window
// that may be closed while the count goes on.
//
// Closed during a count, the window hides at once and asks the worker to stop; it is
// destroyed, and leaves the window count, only once the worker has said it finished.
// Destroyed with its owner instead, it leaves the totals to the worker, which shares
// them and stops at its next folder.
#pragma once

#include <QBasicTimer>
#include <memory>

#include "properties/engine/folder_stats.h"
#include "properties/properties_dlg.h"

class CCountingPropertiesDlg : public CPropertiesDlg {
    Q_OBJECT
public:
    ~CCountingPropertiesDlg() override;

    // The totals the worker fills.
    const std::shared_ptr<FolderStats> stats = std::make_shared<FolderStats>();

protected:
    CCountingPropertiesDlg(const DialogTemplate& layout, QWidget* parent);

    // Runs the marquee and starts the poll; the caller has started the worker.
    void StartPolling();

    void OnCommand(int id) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void Poll();

    QBasicTimer pollTimer_;
};
