// The display flags of a view, a detail or a bookmark, addressed by index.
#pragma once

class CRShowMode
{
public:
    static constexpr int nFlagCount = 80;

    CRShowMode();
    CRShowMode(const CRShowMode& src) = default;
    CRShowMode& operator=(const CRShowMode& src) = default;

    // An index outside the flags reads as 0 and writes nothing.
    int iGetValue(int nIndex) const;
    void vSetValue(int nIndex, int nValue);

private:
    int m_aFlags[nFlagCount];
};
