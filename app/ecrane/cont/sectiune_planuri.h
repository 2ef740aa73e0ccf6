#pragma once
// The plan section of the subscription page (rules in nucleu/cont/planuri.h): while no plan
// runs, "Alege un abonament" and a card per plan on offer; otherwise, for a trial or a free
// plan, "Păstrează … după …" with that plan's card, and "Treci pe un plan mai mare" with an
// upgrade card per dearer plan. A plan card: the customer's own paid plan with the brand
// border, "Abonamentul tău" and a disabled "Activ"; the name, the price and its lines, the
// benefits, and the button that buys or changes (plata_cloud.h) or says why it cannot. An
// upgrade card: the name, only the benefits the current plan lacks, the days-left note of a
// paid plan, and "Upgrade la …".
class CloudTab;
class QVBoxLayout;

// Adds the section, built from the page's last reply, to the page's list `l`.
void sectiunePlanuri(CloudTab* tab, QVBoxLayout* l);
