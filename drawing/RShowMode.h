// The display flags of a view, a detail, a bookmark or the document: what
// is shown and how, addressed by flag number.
#pragma once

#include "platform/afx/AfxObject.h"
#include "platform/afx/AfxString.h"

class CArchive;
class CKapDoc;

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
    // A flag outside 0 to 79 reads as 0 and is never written. Asked
    // several times by every object of every plan pass: in line.
    UINT uGetFlag(int n) const { return n >= 0 && n < nFlagCount ? m_arFlags[n] : 0; }
    short nGetFlag(int n) const { return (short)uGetFlag(n); }
    // The nFlagCount flags themselves, for a reader that keeps them at hand
    // for as long as it keeps this object.
    const UINT* pGetFlags() const { return m_arFlags; }
    void vSetFlag(int n, short nValue);
    bool bIdentical(const CRShowMode& other) const;

    // The flag that belongs to a view command; 0 for other commands.
    UINT uGetByCommand(UINT nCommandId) const;
    bool bIsCommandEnabled(UINT nCommandId) const;
    // The flag a view command switches; -1 for other commands.
    static int nFlagOfCommand(UINT nCommandId);
    // Inverts the flag of a view command; true when the document holds
    // something that the flag changes, so that a redraw is worthwhile.
    bool vOnCommand(UINT nCommandId, CKapDoc* pDoc);
    // The display settings of the DXF export from "DXF2.INI" and "DXF.INI"
    // of the system folder; true when the files were active and the flags
    // changed for the export (vRestore puts them back).
    bool vSetFromDxfIni();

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
