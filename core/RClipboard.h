// The main frame's object clipboard: copies of the objects the copy and cut
// commands took, with where they came from and when.
#pragma once

#include "core/GPoint.h"
#include "core/RObAr.h"
#include "platform/afx/AfxString.h"

class CStringArray;

class CRClipboard : public CRObAr
{
public:
    CRClipboard() = default;
    // Unlike other object arrays the clipboard owns its copies.
    ~CRClipboard() override;
    CRClipboard(const CRClipboard&) = delete;
    CRClipboard& operator=(const CRClipboard&) = delete;

    // Deletes the copies before the array is refilled.
    void vDeleteAll();
    // Marks the clipboard filled now.
    void vStamp();
    // The time of the last filling; false while never filled.
    bool bGetStamp(long long& tCopyTime) const;
    // Whether a paste takes these copies rather than the program text on the
    // system clipboard; equal times go to the text.
    bool bIsPasteSource(bool bTextWithTime, long long tTextTime) const;
    // Before trusses are pasted: each group of one trussmark (letter case
    // aside) renamed to the next free mark of its type in the active layout,
    // or kept when bKeepMarks and free there; when the mark is taken the user
    // chooses a new mark, leaving the group out (it comes back in aRefused)
    // or cancelling. The group's design files are copied from the source
    // project's folder under the new mark; the marks whose design file was
    // copied come back in aCopiedMarks. 0 when there is no document or the
    // user cancelled, 2 when no copy is a truss with a mark, else 1.
    int nPrepareTrussPaste(CStringArray& aCopiedMarks, CObArray& aRefused, bool bKeepMarks);
    // The same preparation for a paste that never keeps the copied marks and
    // has no use for the lists: every group takes a fresh mark.
    int nPrepareTrussPasteRenumbered();
    // Appends the copies of that object type number, in order.
    void vGetObjectsOfType(int nType, CObArray& aResult) const;

    CString m_strSourcePath;
    short m_nSourceDesignCode = 0;
    CGPoint m_ptReference;
    long long m_tCopyTime = 0;
    BYTE m_bStamped = 0;
};
