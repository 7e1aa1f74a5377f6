// The framework's own resources, which the program carries itself (they
// are not in the resource library): its standard prompts.
#include "platform/win32/ui/WinResource_p.h"

namespace kvui {

// Holds one block of text in the resource script format: a string table, then the file, colour,
// font and property sheet dialogs and an empty child template. No code runs here, so the text
// takes effect only once something parses it. The numbers in front of strings, dialogs and
// controls are the keys by which they are found, so changing one breaks whatever looks it up.
extern const char* const kFrameworkScript;
// The extern declaration above is needed because a const at namespace scope otherwise has internal
// linkage, and no other source file could link to it. In a raw literal nothing is escaped: the \n
// in string 61508 reaches the parser as a backslash and an n, and quotes need no escaping. Control
// ids are unique only within a dialog: 1136 is the file type list in dialog 32513 but the font
// combo in 32517. Messages with %1 and %2 take positional inserts, whereas 61508 uses printf-style
// %u.
const char* const kFrameworkScript = R"KVRES(
strings
57345 "Ready"
61508 "Page %u\nPages %u-%u\n"
61509 "pdf"
61510 "Output.pdf"
61511 "PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*||"
61512 "Print to File"
61696 "Invalid filename."
61697 "Failed to open document."
61698 "Failed to save document."
61699 "Save changes to %1?"
61700 "Failed to create empty document."
61701 "The file is too large to open."
61702 "Could not start print job."
61703 "Failed to launch help."
61704 "Internal application error."
61705 "Command failed."
61706 "Insufficient memory to perform operation."
61712 "Please enter an integer."
61713 "Please enter a number."
61714 "Please enter an integer between %1 and %2."
61715 "Please enter a number between %1 and %2."
61716 "Please enter no more than %1 characters."
61717 "Please select a button."
61718 "Please enter an integer between 0 and 255."
61719 "Please enter a positive integer."
61720 "Please enter a date and/or time."
61721 "Please enter a currency."
61840 "Unable to load mail system support."
61841 "Mail system DLL is invalid."
61842 "Send Mail failed to send message."
end

# The file dialog (and folder picker) with the system's control ids; the
# program's child template goes below it.
dialog 32513 "Open" resizable
  row
    label 1091 "Look &in:"
    droplist 1137 width 300
    button 1138 "&Up"
  end
  row
    list 1184 width 110 lines 10
    listctrl 1121 width 380 lines 10 showselalways
  end
  label 1090 "File &name:"
  edit 1152
  label 1089 "Files of &type:"
  droplist 1136
  buttons
    button 1 "&Open" default
    button 2 "Cancel"
  end
end

# The child template of a file dialog without one of its own.
dialog 32515 "" child
end

# The colour dialog.
dialog 32516 "Color"
  row
    group "&Basic colors"
      list 1510 lines 8 width 110
    end
    group "&Custom colors"
      list 1511 lines 8 width 110
    end
  end
  label 705 "&Red:"
  edit 706 number chars 4
  label 709 "&Green:"
  edit 707 number chars 4
  label 710 "Bl&ue:"
  edit 708 number chars 4
  button 712 "&Add to Custom Colors"
  buttons
    button 1 "OK" default
    button 2 "Cancel"
  end
end

# The font dialog.
dialog 32517 "Font"
  row
    column
      label 1088 "&Font:"
      combo 1136 sort width 200 lines 8
    end
    column
      label 1089 "Font st&yle:"
      droplist 1137 width 110
    end
    column
      label 1090 "&Size:"
      combo 1138 width 60 lines 8
    end
  end
  group 1072 "Effects"
    check 1040 "Stri&keout"
    check 1041 "&Underline"
    label 1091 "&Color:"
    droplist 1139 width 110
  end
  buttons
    button 1 "OK" default
    button 2 "Cancel"
  end
end

# The frame of every property sheet: the sheet sizes and places its parts.
dialog 32512 ""
  tab 12320
  separator 12326 hidden
  buttons
    button 12323 "< &Back" hidden
    button 12324 "&Next >" hidden
    button 12325 "&Finish" hidden
    button 1 "OK" default
    button 2 "Cancel"
    button 12321 "&Apply" disabled
    button 9 "Help" hidden
  end
end
)KVRES";

} // namespace kvui
