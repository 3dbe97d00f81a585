#pragma once
// Invented names for the demo season. None of them is meant to name a real person, team,
// place with a team, or product; the last names in particular are coined, so that no pairing
// with a first name lands on somebody real.
#include <array>
#include <string_view>

struct DemoTeamName {
    std::string_view cityName;       // at most 12 characters
    std::string_view abbreviation;   // 3 characters
    std::string_view nickname;       // at most 12 characters
};

inline constexpr std::string_view demoLeagueName = "DEMO LEAGUE";

inline constexpr std::array<std::string_view, 2> demoDivisionNames{"North", "South"};

// Teams 1 to 4 play in the first division, 5 to 8 in the second.
inline constexpr std::array<DemoTeamName, 8> demoTeamNames{{
    {"Velmora", "VEL", "Tidecallers"},
    {"Duskwater", "DSK", "Ironbarks"},
    {"Orrin Point", "ORP", "Emberjays"},
    {"Kestrel Bay", "KES", "Frostmarks"},
    {"Thornvale", "THV", "Rivergulls"},
    {"Quillport", "QPT", "Copperkites"},
    {"Brinmoor", "BRM", "Moorhounds"},
    {"Sable Ridge", "SBR", "Dunestriders"},
}};

// At most 8 characters.
inline constexpr std::array<std::string_view, 48> demoFirstNames{
    "Aldo",    "Bram",    "Cato",    "Darian",  "Emrys",   "Fenn",    "Gideon",  "Hollis",
    "Ivo",     "Jarek",   "Kellan",  "Lorne",   "Marek",   "Nico",    "Orson",   "Pell",
    "Quint",   "Rowan",   "Silas",   "Tobin",   "Ulric",   "Vance",   "Wendel",  "Yarrow",
    "Zane",    "Alric",   "Beckett", "Corwin",  "Dorian",  "Evander", "Florian", "Garrick",
    "Hale",    "Ansel",   "Jory",    "Kasimir", "Leander", "Milo",    "Nestor",  "Osric",
    "Perrin",  "Rhett",   "Soren",   "Tavis",   "Auden",   "Brisco",  "Cyrus",   "Deacon"};

// At most 11 characters, each starting with a capital letter, as the statistics sheets list
// only last names that do. There are more of them than the league has players, so that every
// player of the demo has a last name of his own and no report has to tell two apart.
inline constexpr std::array<std::string_view, 184> demoLastNames{
    "Ashgrove",    "Brackwell",   "Corrimane",   "Dellacourt",  "Elderwick",   "Farrowby",    "Glimmerton",
    "Halvering",   "Ivorsen",     "Jesperley",   "Kettleborn",  "Larchwyn",    "Merriwell",   "Nettlefold",
    "Oakentree",   "Pennimore",   "Quillsby",    "Rookhaven",   "Silverlock",  "Tamberlin",   "Umbergast",
    "Vantreese",   "Whitlocke",   "Yarrowby",    "Zellerman",   "Ambersley",   "Bramblecot",  "Coldharbor",
    "Drummaine",   "Eastergate",  "Fallowmere",  "Grindvale",   "Hollowell",   "Ironsmythe",  "Jorvane",
    "Kinnerwold",  "Lathenby",    "Mossgrave",   "Northallan",  "Ostervane",   "Pettigrove",  "Ravenmoor",
    "Saltonbury",  "Thornquist",  "Underlane",   "Vellacott",   "Wendleburr",  "Yelverdon",   "Zorvanek",
    "Abernash",    "Blythecomb",  "Crestmoor",   "Dunhallow",   "Emberlane",   "Foxhollis",   "Grayfennick",
    "Harrowmere",  "Idlewoode",   "Kestrelton",  "Lowmarsh",    "Millhaven",   "Nightingall", "Ormsgill",
    "Pardoweth",   "Quintrell",   "Redmantle",   "Stagwood",    "Tullibard",   "Vosberry",    "Wyvernholt",
    "Oldenshaw",   "Brinkerhall", "Applethorn",  "Barrowcliff", "Birchenhale", "Blackmerrow", "Bowerstone",
    "Briarlund",   "Brookhallow", "Caddenmoor",  "Carrowvane",  "Chesterwold", "Clovenhurst", "Copperidge",
    "Cranmorrow",  "Daggerwyn",   "Darrowfield", "Dimbleholt",  "Dovercombe",  "Dunmarrow",   "Elmsworthy",
    "Emberstock",  "Fairhallow",  "Fennwicket",  "Fernaldby",   "Flintmarsh",  "Gallowmere",  "Garnetbury",
    "Glenharrow",  "Goldthwaine", "Greyhallam",  "Hartsmoor",   "Hazelbrinn",  "Heathercot",  "Hemlockby",
    "Hollingmere", "Hornbeamly",  "Ilverstane",  "Inchmarrow",  "Jasperholt",  "Juniperley",  "Kelderwyn",
    "Kestlemore",  "Kilnhollow",  "Knapwether",  "Lanternby",   "Larkspindle", "Lindenmarch", "Loamsworth",
    "Maplethorne", "Marlowvane",  "Meadowcrest", "Mirebrook",   "Mistlecombe", "Morrowgate",  "Netherwisp",
    "Norwickham",  "Oakhallow",   "Orchardine",  "Otterbrand",  "Palliswick",  "Pebblethorn", "Pinemarrow",
    "Plumhaven",   "Quarrelby",   "Quenbarrow",  "Rainmoorly",  "Reedhallow",  "Ridgemallow", "Rimewarden",
    "Rosethwaite", "Rushmorrow",  "Saddlewin",   "Sagebury",    "Shalehurst",  "Shimmerby",   "Slatecombe",
    "Sorrelwick",  "Spindlemoor", "Stonefallow", "Swallowfen",  "Tallowmere",  "Tanglewick",  "Thistlebury",
    "Timberlowe",  "Torrenhale",  "Tumblecott",  "Umberwick",   "Uplandwick",  "Valewether",  "Velvetmoor",
    "Vintercombe", "Wadebrinn",   "Wainscombe",  "Waverholt",   "Willowdrum",  "Windlecott",  "Winterlace",
    "Wrenfallow",  "Yarnsworth",  "Yewhollin",   "Zephyrholm",  "Zinderwell",  "Ambrosedale", "Brassmantle",
    "Cinderbrook", "Dewmallow",   "Embertoft",   "Fogsworth",   "Galeborne",   "Hearthwick",  "Ivycombe",
    "Lichenby",    "Mossbrecken"};
