// What a file browser shows when a row is dragged with the left button. Files and
// shares of a folder or server on show leave as a real drag that other programs take
// (text/uri-list); the program itself takes no drop from its own drags. Rows of other
// places (drives, servers) have nothing to hand over: their image follows the pointer,
// its upper-left corner at the pointer, with the not-allowed cursor, and releasing the
// button ends the feedback and changes nothing, wherever it happens.
//
// The feedback watches the viewports of the browser's item views. While a drag lasts
// it takes every mouse event of the view (no selection by dragging, no middle-button
// gesture); while the browser's gesture lasts, no drag starts.
#pragma once

#include <QObject>
#include <QPersistentModelIndex>
#include <QPoint>
#include <memory>

class CFileBrowser;
class QAbstractItemView;
class QLabel;

class DragFeedback : public QObject {
    Q_OBJECT
public:
    // Watches every item view of `browser`; owned by the browser.
    static DragFeedback* Attach(CFileBrowser& browser);
    ~DragFeedback() override;

    bool IsDragging() const { return image_ != nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit DragFeedback(CFileBrowser& browser);
    QAbstractItemView* ViewOf(QObject* viewport) const;
    void Begin(QAbstractItemView* view, const QPoint& globalPoint);
    void MoveTo(const QPoint& globalPoint);
    void End();

    CFileBrowser& browser_;
    // The row under a left-button press that may become a drag, and where it was.
    QPersistentModelIndex pressedRow_;
    QPoint pressPoint_;
    // The image that follows the pointer while a drag lasts.
    std::unique_ptr<QLabel> image_;
};
