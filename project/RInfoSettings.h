// What the one-line information about the object under the cursor holds:
// for each kind of object the items in their fixed order, each shown or
// not as the user chose in the settings dialog; kept in the application
// INI file from one run to the next.
#pragma once

#include "platform/afx/AfxString.h"

#include <vector>

class CObject;

class CRInfoSettings
{
public:
    enum { KIND_TRUSS = 0, KIND_WALL, KIND_ROOF, KIND_BRACE, KIND_LOAD_LINE, KIND_DECKING, KIND_COUNT };

    CRInfoSettings();
    virtual ~CRInfoSettings();

    void vSetDefaults();
    // The defaults, then what the INI holds for trusses, walls and roofs.
    void vLoad();
    void vSave();

    // None for a kind outside 0 to 5.
    const std::vector<int>* pGetOrder(int nKind) const;
    std::vector<int>* pGetShowFlags(int nKind);
    int nGetItemAt(int nKind, int nIndex) const;
    bool bGetShow(int nKind, int nItem) const;
    void vSetShow(int nKind, int nItem, bool bShow);

    // Appends the shown items of the object, joined by ", ".
    void vGetInfoText(CObject* pObject, int nType, CString& strText);
    // One item's text; empty when the item has nothing to say.
    CString strItemText(CObject* pObject, int nKind, int nItem);

    // The kind of an object type number, -1 for a type without information.
    static int nKindOfType(int nType);
    static int nItemCount(int nKind);
    // The string of an item's name.
    static UINT nItemNameId(int nKind, int nItem);
    // Whether the settings dialog lists the item.
    static bool bItemOffered(int nKind, int nItem);

private:
    std::vector<int> m_aOrder[KIND_COUNT];
    std::vector<int> m_aShow[KIND_COUNT];
};

// The program-wide answers that choose the defaults of the truss items.
bool bRegionPredicate1();
bool bRegionPredicate2();
