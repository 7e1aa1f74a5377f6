// A truss's mark. It reads as the text it holds; every store goes through
// here and notes that marks may have changed, so that what is kept of the
// trusses of each mark between edits (vGetProjectTrussesByMark) knows when
// to look again. A store that went around it would not compile.
#pragma once

#include "platform/afx/AfxString.h"

#include <cstddef>
#include <utility>

class CArchive;
class CKapDoc;
class CObArray;

// Every store of a truss's mark, and every mark made, calls it.
void vTrussMarksMayHaveChanged();
// The trusses of the project's combined array with the mark (compared
// without case), in its order: what vGetTrussesByMark finds there, kept
// between calls while no mark is stored and the array loses at most one
// truss from call to call.
void vGetProjectTrussesByMark(CKapDoc* pDoc, const CString& strMark, CObArray& aResult);
// How often that lookup had to look at every truss's mark.
size_t nProjectMarkIndexBuilds();

class CRTrussMark
{
public:
    CRTrussMark() { vTrussMarksMayHaveChanged(); }
    CRTrussMark(const CRTrussMark& other) : m_str(other.m_str) { vTrussMarksMayHaveChanged(); }
    CRTrussMark& operator=(const CRTrussMark& other) { return operator=(other.m_str); }
    CRTrussMark& operator=(const CString& str)
    {
        m_str = str;
        vTrussMarksMayHaveChanged();
        return *this;
    }
    CRTrussMark& operator=(LPCTSTR psz)
    {
        m_str = psz;
        vTrussMarksMayHaveChanged();
        return *this;
    }

    operator const CString&() const { return m_str; }
    operator LPCTSTR() const { return m_str; }
    const CString& str() const { return m_str; }

    int CompareNoCase(LPCTSTR psz) const { return m_str.CompareNoCase(psz); }
    int Compare(LPCTSTR psz) const { return m_str.Compare(psz); }
    bool IsEmpty() const { return m_str.IsEmpty(); }
    int GetLength() const { return m_str.GetLength(); }
    LPCTSTR GetString() const { return m_str.GetString(); }

    void Empty() { operator=(CString()); }
    CRTrussMark& MakeUpper()
    {
        m_str.MakeUpper();
        vTrussMarksMayHaveChanged();
        return *this;
    }
    template <class... Args>
    void Format(LPCTSTR pszFormat, Args&&... args)
    {
        m_str.Format(pszFormat, std::forward<Args>(args)...);
        vTrussMarksMayHaveChanged();
    }

    friend bool operator==(const CRTrussMark& a, const CString& b) { return a.m_str == b; }
    friend bool operator==(const CRTrussMark& a, LPCTSTR b) { return a.m_str == b; }
    friend bool operator==(const CRTrussMark& a, const CRTrussMark& b) { return a.m_str == b.m_str; }
    friend CString operator+(const CRTrussMark& a, const CString& b) { return a.m_str + b; }
    friend CString operator+(const CRTrussMark& a, LPCTSTR b) { return a.m_str + b; }
    friend CString operator+(const CString& a, const CRTrussMark& b) { return a + b.m_str; }
    friend CString operator+(CString&& a, const CRTrussMark& b) { return std::move(a) + b.m_str; }
    friend CString operator+(LPCTSTR a, const CRTrussMark& b) { return a + b.m_str; }
    friend CString operator+(const CRTrussMark& a, char b) { return a.m_str + b; }

    // Stored and read as the text; a read is a store.
    friend CArchive& operator<<(CArchive& ar, const CRTrussMark& mark);
    friend CArchive& operator>>(CArchive& ar, CRTrussMark& mark);

private:
    CString m_str;
};
