#pragma once

#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

// The one control of a type with this accessible name (the caption of a button, the label of an edit).
template <class T> T* Control(QWidget* root, const QString& name)
{
    T* found = nullptr;
    for (T* child : root->findChildren<T*>()) {
        if (child->accessibleName() == name) {
            EXPECT_EQ(found, nullptr) << "two controls named " << name.toStdString();
            found = child;
        }
    }
    EXPECT_NE(found, nullptr) << "no control named " << name.toStdString();
    return found;
}
