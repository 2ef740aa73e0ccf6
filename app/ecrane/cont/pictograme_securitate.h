#pragma once
// The outlined icons of the profile and security screen: the kinds of account holder (a
// person, a badge, an office building, an institution with columns, a question mark for any
// other), a letter, a closed and an open padlock, a fingerprint, a keypad, the sun, a circular
// update arrow and a compass.
#include "ui/pictograme.h"

namespace pictograme_securitate {
ui::Pictograma persoana();
ui::Pictograma insigna();
ui::Pictograma cladire();
ui::Pictograma institutie();
ui::Pictograma intrebare();
ui::Pictograma plic();
ui::Pictograma lacat();
ui::Pictograma lacatDeschis();
ui::Pictograma amprenta();
ui::Pictograma tastatura();
ui::Pictograma soare();
ui::Pictograma actualizare();
ui::Pictograma busola();
} // namespace pictograme_securitate
