// Keeps the app library non-empty before its first source lands.
