#pragma once
// The print preview: one page of a PageCanvas at a zoom, with a page navigator and a strip of
// page thumbnails bound to it.
#include "platform/page_canvas.h"

#include <QListWidget>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

class QToolButton;

namespace platform {

class PagePreview : public QScrollArea {
    Q_OBJECT
public:
    enum class Fit { None, Width, Height, Page };

    explicit PagePreview(QWidget* parent = nullptr);

    // The document shown (not owned); its changes are shown once its update bracket closes.
    void setCanvas(PageCanvas* canvas);
    PageCanvas* canvas() const { return canvas_; }

    int page() const { return page_; }
    int zoom() const { return zoom_; } // percent of actual size
    void setMinimumZoom(int percent) { minZoom_ = percent; }
    int gutter() const { return gutter_; }
    void setGutter(int pixels);
    // Screen pixels per millimetre at the current zoom.
    double dotsPerMm() const;

public slots:
    void setPage(int index);
    void firstPage() { setPage(0); }
    void previousPage() { setPage(page_ - 1); }
    void nextPage() { setPage(page_ + 1); }
    void lastPage();
    void setZoom(int percent);
    void zoomIn();
    void zoomOut();
    void actualSize()
    {
        fit_ = Fit::None;
        setZoom(100);
    }
    void fitWidth() { applyFit(Fit::Width); }
    void fitHeight() { applyFit(Fit::Height); }
    void fitPage() { applyFit(Fit::Page); }

signals:
    void pageChanged(int index);
    void documentChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyFit(Fit fit);
    void refresh();
    void setZoomKeepingFit(int percent);

    QPointer<PageCanvas> canvas_;
    QWidget* sheet_ = nullptr;
    int page_ = 0;
    int zoom_ = 55;
    int minZoom_ = 38;
    int gutter_ = 14;
    Fit fit_ = Fit::None;
    friend class PreviewSheet;
};

// First, previous, next and last page; zoom in and out; actual size; fit width, height, page.
class PageNavigator : public QWidget {
    Q_OBJECT
public:
    explicit PageNavigator(PagePreview* preview, QWidget* parent = nullptr);

private:
    QToolButton* button(const QString& text, const QString& tip);
};

// A vertical strip of page thumbnails captioned "Page N"; a click shows that page.
class PageThumbnails : public QListWidget {
    Q_OBJECT
public:
    explicit PageThumbnails(PagePreview* preview, QWidget* parent = nullptr);
    void rebuild();

private:
    QPointer<PagePreview> preview_;
};

} // namespace platform
