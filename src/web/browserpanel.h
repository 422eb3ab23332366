// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QFrame>
#include <QPointer>
#include <QUrl>

namespace revo {

class BrowserPanel;
class WebPanels;

// The browser engine's widget inside a panel.
class BrowserView : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
    virtual void load(const QUrl &url) = 0;
    // True once the page has finished loading (the user may be clicking in it).
    virtual bool loaded() const = 0;
};

// A panel frame holding its browser, the new or the default one of a window.
// The engine is created on the first real page, never for about:blank.
class BrowserPanel : public QFrame
{
    Q_OBJECT

public:
    BrowserPanel(WebPanels &web, const QString &frameName, const QString &browserName, QWidget *parent);

    QWidget *browser() const { return m_browser; }
    BrowserView *view() const { return m_view; }
    QString lastSent() const { return m_lastSent; }

    // Stores the address and loads it.
    void navigate(const QString &address);
    // Moves the frame far to the left until its page has loaded.
    void park();
    bool isParked() const;

    // Called by the engine for every navigation; false cancels it.
    bool acceptNavigation(const QUrl &url);
    // A page asked for a new window: a web address goes to the user's browser
    // when the user asked for it.
    void newWindowRequested(const QUrl &url);
    // The user clicked or pressed a key in the panel just now.
    bool userJustActed() const;
    // The engine's top-level document has finished (successfully or not).
    void documentComplete();

signals:
    void documentCompleted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchInput(QWidget *widget);
    // True once for each click or key the user gave the panel just before.
    bool takeUserGesture();
    // Opens a web address in the user's browser, once per gesture; the frame stays as it is.
    void openOutside(const QUrl &url);

    WebPanels &m_web;
    QWidget *m_browser = nullptr;
    QPointer<BrowserView> m_view;
    QString m_lastSent;
    QElapsedTimer m_gesture; // since the user's last click or key in the panel; invalid once used
};

} // namespace revo
