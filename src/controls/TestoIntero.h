#pragma once

class QAbstractItemView;

namespace vardo
{

// A list whose lines may be wider than the list: a line cut short shows its
// whole text in a tooltip, under the mouse, and when the keyboard moves onto
// it. The list cuts long lines with "..." instead of scrolling sideways.
void mostraTestoIntero(QAbstractItemView *vista);

} // namespace vardo
