// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/browserengine.h"

#include "web/webpanels.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QPluginLoader>

#include <memory>

Q_LOGGING_CATEGORY(revoWeb, "revo.web")

// Exported by Qt GUI for the browser engine, which reads it back; what
// Qt::AA_ShareOpenGLContexts sets when it is given before the application exists.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace revo {

namespace {

// The engine draws through OpenGL contexts that share with one the GUI holds,
// and fails without it. Made when the engine comes, not at start as
// Qt::AA_ShareOpenGLContexts would, it costs nothing without panels. It lives
// as long as the program: the engine's own contexts share it to the end.
void shareOpenGLContexts()
{
    if (QOpenGLContext::globalShareContext())
        return;
    auto *context = new QOpenGLContext;
    context->setFormat(QSurfaceFormat::defaultFormat());
    // Without OpenGL the engine is told so by the context's being invalid, and draws in software.
    context->create();
    qt_gl_set_global_share_context(context);
}

} // namespace

QString browserEnginePath()
{
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("../" REVO_PLUGIN_DIR "/revo-webengine.so"));
}

void installBrowserEngine(WebPanels &web, const QString &pluginFile)
{
    struct Engine
    {
        QPluginLoader loader;
        bool warned = false;
    };
    auto engine = std::make_shared<Engine>();
    engine->loader.setFileName(pluginFile);
    web.viewFactory = [engine](BrowserPanel &panel) -> BrowserView * {
        if (!engine->loader.isLoaded())
            shareOpenGLContexts();
        // Never unloaded: the engine's processes and threads live as long as the program.
        if (auto *loaded = qobject_cast<BrowserEngine *>(engine->loader.instance()))
            return loaded->createView(panel);
        if (!engine->warned) {
            engine->warned = true;
            qCWarning(revoWeb, "no browser engine, the web panels stay empty: %s",
                      qPrintable(engine->loader.errorString()));
        }
        return nullptr;
    };
}

} // namespace revo
