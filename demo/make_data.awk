# The demo's rows, the same on every run: 300 products named from word lists (a few with
# Czech letters and with characters that pages must escape), a review for every tenth.
BEGIN {
  split("Red Blue Green Small Large Quick Quiet Golden Silver Wooden Žluťoučký Old", adj, " ")
  split("Lamp Chair Table Kettle Clock Mirror Basket Teapot Shelf Candle Kůň Vase", noun, " ")
  split("home garden kitchen office toys outdoor", cat, " ")
  for (i = 1; i <= 300; i++) {
    name = adj[(i * 7) % 12 + 1] " " noun[(i * 5) % 12 + 1] " " i
    if (i == 7) name = "Tools <b>&amp; \"quoted\" 7"
    price = ((i * 37) % 900 + 100) "." ((i * 13) % 100 < 10 ? "0" : "") (i * 13) % 100
    desc = "Item " i " of the " cat[i % 6 + 1] " range, O'Brien's pick"
    gsub(/'/, "''", name); gsub(/'/, "''", desc)
    printf "INSERT INTO products (id, name, category, price, stock, description) VALUES (%d, '%s', '%s', %s, %d, '%s');\n", i, name, cat[i % 6 + 1], price, (i * 13) % 50, desc
  }
  for (i = 10; i <= 300; i += 10)
    printf "INSERT INTO reviews (product_id, author, body) VALUES (%d, 'Reviewer %d', 'Good value, number %d.');\n", i, i, i
  printf "INSERT INTO files (name, content_type, data) VALUES ('pricelist.txt', 'text/plain', X'%s')\n", hex
}
