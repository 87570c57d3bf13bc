#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QSharedPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItemGrabResult;

namespace tervane::app {

// A Gaussian blur of `sigma` pixels in both directions; the edges are extended.
[[nodiscard]] QImage gaussianBlur(const QImage &image, double sigma);

// The blurred picture of one source item, shared by every glass panel over it; a child of the
// source, grabbed again when the source changes.
class BlurredBackdrop final : public QObject {
    Q_OBJECT
public:
    BlurredBackdrop(QQuickItem *source, qreal sigma);
    ~BlurredBackdrop() override;

    // The one of that source and sigma, made on first use.
    [[nodiscard]] static BlurredBackdrop *of(QQuickItem *source, qreal sigma);
    [[nodiscard]] static QString nameFor(qreal sigma);

    [[nodiscard]] const QImage &picture() const { return _picture; }
    // Picture pixels per logical pixel of the source.
    [[nodiscard]] qreal scale() const;

Q_SIGNALS:
    void changed();

public Q_SLOTS:
    void grab();

private:
    // Lets go of the grab in flight without freeing it under the render thread.
    void dropPending();

    QQuickItem *_source;
    qreal _sigma;
    QSharedPointer<QQuickItemGrabResult> _pending;
    // The window the grab in flight renders in.
    QPointer<QQuickWindow> _pendingWindow;
    QImage _picture;
};

// The frosted part of a glass panel: the picture of `source` that lies behind this item, blurred,
// inside a rectangle with rounded top and bottom corners. The picture is grabbed and blurred once
// for all panels over the same source, again only when the source changes (size, visibility, a
// picture that finished loading), and cut anew only when this item moves over it: a still window
// costs nothing. Without a source (none given and no ancestor offering a `glassBackdrop`) it
// draws nothing.
class BackdropBlur : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(qreal sigma READ sigma WRITE setSigma NOTIFY sigmaChanged)
    Q_PROPERTY(qreal topRadius READ topRadius WRITE setTopRadius NOTIFY shapeChanged)
    Q_PROPERTY(qreal bottomRadius READ bottomRadius WRITE setBottomRadius NOTIFY shapeChanged)
    // Whether a blurred picture is shown now.
    Q_PROPERTY(bool blurred READ blurred NOTIFY blurredChanged)
public:
    explicit BackdropBlur(QQuickItem *parent = nullptr);
    ~BackdropBlur() override;

    [[nodiscard]] QQuickItem *source() const { return _source; }
    void setSource(QQuickItem *source);
    [[nodiscard]] qreal sigma() const { return _sigma; }
    void setSigma(qreal sigma);
    [[nodiscard]] qreal topRadius() const { return _topRadius; }
    void setTopRadius(qreal radius);
    [[nodiscard]] qreal bottomRadius() const { return _bottomRadius; }
    void setBottomRadius(qreal radius);
    [[nodiscard]] bool blurred() const { return !_cut.isNull(); }

Q_SIGNALS:
    void sourceChanged();
    void sigmaChanged();
    void shapeChanged();
    void blurredChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *data) override;

private:
    void attach();
    void checkPlace();
    void cut();
    [[nodiscard]] QQuickItem *effectiveSource() const;

    QPointer<QQuickItem> _source;
    qreal _sigma = 4;
    qreal _topRadius = 0;
    qreal _bottomRadius = 0;
    QPointer<BlurredBackdrop> _picture;
    QPointer<QQuickWindow> _window;
    QMetaObject::Connection _frameWatch;
    // Where this item lay over the source when the picture was last cut.
    QRectF _place;
    QImage _cut;
    bool _cutChanged = false;
};

} // namespace tervane::app
