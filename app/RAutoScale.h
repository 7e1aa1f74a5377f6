// The scale denominators the automatic print scale tries in order, one
// list for the whole program, kept in [AutoScale] "String" of the
// application INI.
#pragma once

#include "platform/afx/AfxString.h"

#include <vector>

class CRAutoScale
{
public:
    CRAutoScale();

    // "%d" values joined by ",".
    CString strGetText() const;
    // A text with anything but digits between its commas is refused and
    // the list stays; empty pieces and zeros vanish.
    void vSetText(const CString& strText);
    // Writes the list's text to the application INI.
    void vStore() const;
    // Reads the list from the application INI (with the program's default
    // steps when it holds none), or writes it.
    void vLoadSave(bool bSave);

    std::vector<int> m_anScales;
};
