/*
 * Qt pointer whose mousePointer returns the last code set.
 */
#pragma once

#include "platform/MousePointer.h"

class QtMousePointer : public MousePointer
{
public:
    void setMousePointer(int code) override;
    int mousePointer() const override { return m_code; }

private:
    int m_code = Default;
};
