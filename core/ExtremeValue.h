// Trackers for searches of the nearest, farthest, lowest or highest item: the
// best value seen so far with the item that produced it. A candidate replaces
// the current best only when strictly better, so the first of equal
// candidates wins; the real-valued kinds also ignore a candidate within their
// tolerance of the current value.
#pragma once

#include <cmath>

#include "platform/win32/WinTypes.h"

template <class V, class T>
class CGExtremeValue
{
public:
    virtual ~CGExtremeValue() = default;

    virtual void vSet(V value, const T& item)
    {
        m_value = value;
        m_item = item;
        m_bSet = TRUE;
    }
    // Value and item stay but count as unset: the next candidate wins.
    virtual void vReset() { m_bSet = FALSE; }
    virtual bool bIsBetter(V candidate, V current) const = 0;

    void vConsider(V value, const T& item)
    {
        if (!m_bSet || bIsBetter(value, m_value))
            vSet(value, item);
    }

    bool bIsSet() const { return m_bSet != FALSE; }
    V GetValue() const { return m_value; }
    const T& GetItem() const { return m_item; }

protected:
    CGExtremeValue() : m_item(), m_value(), m_bSet(FALSE) {}

    T m_item;
    V m_value;
    BYTE m_bSet;
};

template <class V, class T>
class CGMinValue : public CGExtremeValue<V, T>
{
public:
    bool bIsBetter(V candidate, V current) const override { return candidate < current; }
};

template <class V, class T>
class CGMaxValue : public CGExtremeValue<V, T>
{
public:
    bool bIsBetter(V candidate, V current) const override { return candidate > current; }
};

// Base of the real-valued kinds: a candidate within the tolerance of the
// current value never replaces it.
template <class V, class T>
class CGRealExtreme : public CGExtremeValue<V, T>
{
protected:
    explicit CGRealExtreme(double dTolerance) : m_dTolerance(dTolerance) {}
    bool bBeyondTolerance(V candidate, V current) const
    {
        return std::fabs((double)candidate - (double)current) > m_dTolerance;
    }

    double m_dTolerance;
};

template <class V, class T>
class CGMinReal : public CGRealExtreme<V, T>
{
public:
    explicit CGMinReal(double dTolerance) : CGRealExtreme<V, T>(dTolerance) {}
    bool bIsBetter(V candidate, V current) const override
    {
        return this->bBeyondTolerance(candidate, current) && candidate < current;
    }
};

template <class V, class T>
class CGMaxReal : public CGRealExtreme<V, T>
{
public:
    explicit CGMaxReal(double dTolerance) : CGRealExtreme<V, T>(dTolerance) {}
    bool bIsBetter(V candidate, V current) const override
    {
        return this->bBeyondTolerance(candidate, current) && candidate > current;
    }
};
