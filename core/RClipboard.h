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
    // Before trusses of another project are pasted: their trussmarks made
    // free in the active layout (kept where free when bKeepMarks, after
    // asking where not; renewed otherwise) and their design files copied
    // from the source project's folder, never over a file already there.
    // The names copied and the trusses the user chose not to paste come
    // back; 0 when the user cancelled.
    int nPasteTrussFiles(CStringArray& aDesignNames, CObArray& aRefused, bool bKeepMarks);

    CString m_strSourcePath;
    short m_nSourceDesignCode = 0;
    CGPoint m_ptReference;
    long long m_tCopyTime = 0;
    BYTE m_bStamped = 0;
};
