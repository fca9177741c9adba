window.fairlogPlayers = [
[7,"Able, Ann"],
[3,"Best, Bo"],
[4,"Zed"],
];
