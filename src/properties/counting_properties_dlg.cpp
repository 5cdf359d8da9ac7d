#include "properties/counting_properties_dlg.h"

#include <QProgressBar>
#include <QTimerEvent>

#include "properties/engine/properties_text.h"
#include "resources/dialogs/properties_dialogs.h"

namespace {

constexpr int kPollMilliseconds = 250;

} // namespace

CCountingPropertiesDlg::CCountingPropertiesDlg(const DialogTemplate& layout, QWidget* parent)
    : CPropertiesDlg(layout, parent)
{
}

CCountingPropertiesDlg::~CCountingPropertiesDlg()
{
    // Nobody will read the totals any more.
    stats->cancelled.store(true, std::memory_order_relaxed);
}

void CCountingPropertiesDlg::StartPolling()
{
    // A busy bar: how much is left cannot be known before the count ends.
    GetDlgItemAs<QProgressBar>(this, IDC_PROPERTIES_BAR)->setRange(0, 0);
    pollTimer_.start(kPollMilliseconds, this);
}

void CCountingPropertiesDlg::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == pollTimer_.timerId())
        Poll();
    else
        TemplateDialog::timerEvent(event);
}

void CCountingPropertiesDlg::Poll()
{
    // Read first: once it is set, the counters read after it are final.
    const bool finished = stats->finished.load(std::memory_order_acquire);
    const ULONGLONG bytes = stats->bytes.load(std::memory_order_relaxed);
    const int files = stats->files.load(std::memory_order_relaxed);
    const int folders = stats->folders.load(std::memory_order_relaxed);
    const int hidden = stats->hidden.load(std::memory_order_relaxed);
    SetDlgItemText(this, IDC_PROPERTIES_SIZE, QStringView(SizeWithBytesText(bytes)).toString());
    SetDlgItemText(this, IDC_PROPERTIES_CONTENTS, QStringView(ContentsText(files, folders, hidden)).toString());
    if (!finished)
        return;
    pollTimer_.stop();
    GetDlgItem(this, IDC_PROPERTIES_BAR)->hide();
    if (stats->cancelled.load(std::memory_order_relaxed))
        Destroy();
}

void CCountingPropertiesDlg::OnCommand(int id)
{
    if (id != IDCANCEL)
        return; // Enter does nothing
    if (stats->finished.load(std::memory_order_acquire)) {
        pollTimer_.stop();
        Destroy();
        return;
    }
    // The poll destroys the window once the worker has stopped.
    stats->cancelled.store(true, std::memory_order_relaxed);
    hide();
}
