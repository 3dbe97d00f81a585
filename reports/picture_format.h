#pragma once
// The two ways reports write figures: a picture of "#" positions, and the free form.
#include <string>
#include <string_view>

// "#" digit positions with at most one ".", literal characters around them. A number that does
// not fit is written in full behind a "%", as the printed line then runs long.
std::string Picture(double value, std::string_view picture);
// The same written at the end of out, for lines built a figure at a time.
void AppendPicture(std::string& out, double value, std::string_view picture);
// A sign position (blank or "-"), the shortest decimal form, and one trailing blank: 12 -> " 12 ",
// 0.5 -> " .5 ".
std::string FreeNumber(double value);
