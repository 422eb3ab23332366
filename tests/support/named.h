// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QtGlobal>

// A window's control by its objectName, the id that tests, automation and
// accessibility tools address it by. A missing control ends the run naming it,
// rather than as a null pointer somewhere later.
template<typename T>
T *named(const QObject *root, const char *name)
{
    T *found = root ? root->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    if (!found)
        qFatal("no %s named %s", T::staticMetaObject.className(), name);
    return found;
}

// The same through a smart pointer (std::unique_ptr, QPointer).
template<typename T, typename Owner>
requires requires(const Owner &o)
{
    o.get();
}
T *named(const Owner &root, const char *name)
{
    return named<T>(root.get(), name);
}

// One control of a control array, named base_index ("Text2_1").
template<typename T, typename Root>
T *namedAt(const Root &root, const char *base, int index)
{
    return named<T>(root, (QByteArray(base) + '_' + QByteArray::number(index)).constData());
}
