// The display flags of a view, a detail, a bookmark or the document: what
// is shown and how, addressed by flag number.
#pragma once

#include "platform/afx/AfxObject.h"
#include "platform/afx/AfxString.h"

class CArchive;

class CRShowMode : public CObject
{
    DECLARE_SERIAL(CRShowMode)
public:
    static constexpr int nFlagCount = 80;

    CRShowMode();
    CRShowMode(const CRShowMode& src);
    ~CRShowMode() override = default;
    // Copies the current flags only; a temporary change stays with its owner.
    CRShowMode& operator=(const CRShowMode& src);

    void vSetDefaults();
    void vClear();
    // A flag outside 0 to 79 reads as 0 and is never written.
    UINT uGetFlag(int n) const;
    short nGetFlag(int n) const { return (short)uGetFlag(n); }
    void vSetFlag(int n, short nValue);
    bool bIdentical(const CRShowMode& other) const;

    // The flag that belongs to a view command; 0 for other commands.
    UINT uGetByCommand(UINT nCommandId) const;
    bool bIsCommandEnabled(UINT nCommandId) const;

    // Saves the current flags before a temporary change (the DXF export).
    void vSaveForChange();
    void vRestore();
    bool bIsTempChanged() const { return m_bTempChanged != 0; }

    void Serialize(CArchive& ar) override;
    // Templates of old formats predate the centre lines of intermediate joists.
    void vUpgradeTemplate(CArchive& ar);

protected:
    UINT m_arFlags[nFlagCount];
    UINT m_arSaved[nFlagCount];
    int m_bTempChanged = 0;
};

// A named option set of the display preference page.
class CRShowModeGroup : public CRShowMode
{
    DECLARE_SERIAL(CRShowModeGroup)
public:
    CRShowModeGroup() = default;
    explicit CRShowModeGroup(const CString& strName) : m_strName(strName) {}

    void Serialize(CArchive& ar) override;

    CString m_strName;
};

// The highest flag number a project file of that format stores.
int nLastFlagIndex(int nFormatVersion);
