/*
 * Remembers the pointer last set and every pointer set, in order, for tests to inspect.
 */
#pragma once

#include "platform/MousePointer.h"

#include <QVector>

class FakeMousePointer : public MousePointer
{
public:
    void setMousePointer(int code) override { current = code; history.append(code); }
    int mousePointer() const override { return current; }
    int current = Default;
    QVector<int> history;
};
