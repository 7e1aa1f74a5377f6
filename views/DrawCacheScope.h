// Brackets the parts of a drawing that the plan shows only on one side of
// the fill scale: while the view records its current main cache for its 2D
// scene, what is drawn inside goes into a detail section marked filled or
// not, so that a replay keeps the rendition that fits the zoom.
#pragma once

class CKapView;

class CRDrawCacheScope
{
public:
    CRDrawCacheScope(CKapView* pView, int nMode, bool bFilled);
    ~CRDrawCacheScope();
    CRDrawCacheScope(const CRDrawCacheScope&) = delete;
    CRDrawCacheScope& operator=(const CRDrawCacheScope&) = delete;

private:
    bool bRecords() const;

    CKapView* m_pView;
    int m_nMode;
};
