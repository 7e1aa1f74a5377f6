// CPoint, CSize and CRect: the framework's geometry values over POINT,
// SIZE and RECT (header only, no toolkit).
#pragma once

#include "platform/win32/WinTypes.h"

// Gives the plain Win32 size, point and rectangle structs constructors, operators and edge
// arithmetic, all inline. The classes add no data members or virtual functions, so each keeps the
// layout of its base struct and can be passed where that struct is expected. Sizes and points
// combine by value, and rectangles are built from them and hand them back. A rectangle's right and
// bottom edges are exclusive, and its edges may be crossed until NormalizeRect is called.
class CSize : public SIZE
{
public:
    CSize() { cx = cy = 0; }
    CSize(int x, int y) { cx = x; cy = y; }
    CSize(SIZE s) { cx = s.cx; cy = s.cy; }
    bool operator==(const SIZE& s) const { return cx == s.cx && cy == s.cy; }
    bool operator!=(const SIZE& s) const { return !(*this == s); }
    CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
    CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
};

class CPoint : public POINT
{
public:
    CPoint() { x = y = 0; }
    CPoint(int ix, int iy) { x = ix; y = iy; }
    CPoint(POINT p) { x = p.x; y = p.y; }
    // A point packed into a message's lParam (signed 16-bit halves).
    explicit CPoint(LPARAM l) { x = (short)LOWORD(l); y = (short)HIWORD(l); }
    void Offset(int dx, int dy) { x += dx; y += dy; }
    void SetPoint(int ix, int iy) { x = ix; y = iy; }
    bool operator==(const POINT& p) const { return x == p.x && y == p.y; }
    bool operator!=(const POINT& p) const { return !(*this == p); }
    CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
    CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
    CPoint operator+(POINT p) const { return CPoint(x + p.x, y + p.y); }
    // The operand type picks the result: a point minus a point is the distance between them, a
    // CSize, while a point minus a size is another point.
    CSize operator-(POINT p) const { return CSize(x - p.x, y - p.y); }
    CPoint operator-() const { return CPoint(-x, -y); }
    CPoint& operator+=(SIZE s) { x += s.cx; y += s.cy; return *this; }
    CPoint& operator-=(SIZE s) { x -= s.cx; y -= s.cy; return *this; }
    CPoint& operator+=(POINT p) { x += p.x; y += p.y; return *this; }
    CPoint& operator-=(POINT p) { x -= p.x; y -= p.y; return *this; }
};

// The constructors and setters store the edges as given, without sorting them.
class CRect : public RECT
{
public:
    CRect() { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    CRect(const RECT& r) { left = r.left; top = r.top; right = r.right; bottom = r.bottom; }
    // Dereferences r at once, so it must not be null.
    CRect(const RECT* r) { *this = *r; }
    CRect(POINT p, SIZE s) { left = p.x; top = p.y; right = p.x + s.cx; bottom = p.y + s.cy; }
    CRect(POINT a, POINT b) { left = a.x; top = a.y; right = b.x; bottom = b.y; }
    CRect& operator=(const RECT& r) { left = r.left; top = r.top; right = r.right; bottom = r.bottom; return *this; }
    // Points at this object itself, so a function that fills a RECT writes straight into it.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    // Views the left/top pair as a point in place, and BottomRight takes the pair after it.
    // Writing through the reference moves that corner. This relies on RECT's field order and on
    // CPoint being exactly two LONGs.
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(this); }
    CPoint& BottomRight() { return *(reinterpret_cast<CPoint*>(this) + 1); }
    const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(this); }
    const CPoint& BottomRight() const { return *(reinterpret_cast<const CPoint*>(this) + 1); }
    // Integer division drops the half: edges 0 and 5 give 2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    // Crossed edges count as empty too, whereas IsRectNull wants all four at zero: (5,5,5,9) is
    // empty but not null.
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    void SetRectEmpty() { left = top = right = bottom = 0; }
    void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
    void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
    // Shifts by the distance to the new corner, so the size stays: (10,20,40,60) moved to (0,5)
    // becomes (0,5,30,45).
    void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
    void MoveToX(int x) { OffsetRect(x - left, 0); }
    void MoveToY(int y) { OffsetRect(0, y - top); }
    // Each side moves, so the width grows by twice dx and the height by twice dy.
    void InflateRect(int dx, int dy) { left -= dx; right += dx; top -= dy; bottom += dy; }
    void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
    // Nothing clamps the result: a width of 10 deflated by 6 becomes -2, which IsRectEmpty reports
    // as empty.
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    void NormalizeRect()
    {
        if (left > right) { LONG t = left; left = right; right = t; }
        if (top > bottom) { LONG t = top; top = bottom; bottom = t; }
    }
    bool IntersectRect(const RECT* a, const RECT* b)
    {
        // Each edge is computed from the same edge of a and b alone, so either may be this
        // rectangle.
        left = a->left > b->left ? a->left : b->left;
        top = a->top > b->top ? a->top : b->top;
        right = a->right < b->right ? a->right : b->right;
        bottom = a->bottom < b->bottom ? a->bottom : b->bottom;
        // Rectangles that merely touch do not intersect: (0,0,10,10) and (10,0,20,10) give left
        // and right both 10, so the result is zeroed.
        if (IsRectEmpty()) { SetRectEmpty(); return false; }
        return true;
    }
    bool UnionRect(const RECT* a, const RECT* b)
    {
        CRect ra(a), rb(b);
        // An empty operand is left out, so its position cannot stretch the union. If both are
        // empty, the result is a copy of b, not zeros, and the return is false.
        if (ra.IsRectEmpty()) { *this = rb; return !rb.IsRectEmpty(); }
        if (rb.IsRectEmpty()) { *this = ra; return true; }
        left = a->left < b->left ? a->left : b->left;
        top = a->top < b->top ? a->top : b->top;
        right = a->right > b->right ? a->right : b->right;
        bottom = a->bottom > b->bottom ? a->bottom : b->bottom;
        return true;
    }
    bool operator==(const RECT& r) const { return left == r.left && top == r.top && right == r.right && bottom == r.bottom; }
    bool operator!=(const RECT& r) const { return !(*this == r); }
};
