#!/usr/bin/env bash
# Makes the test trust material in the folder given as the first argument:
#   ca_a.pem, ca_b.pem                 two unrelated root CAs (self-signed)
#   server_a.pem / server_a.key        a server certificate issued through an intermediate of
#                                      root A, followed by that intermediate (the chain a
#                                      server presents)
#   server_b.pem / server_b.key        the same for root B
# The server certificates name localhost, ostrel.test and its subdomains (reached through
# proxy_test.py, never through DNS), 127.0.0.1, 127.0.0.2 and ::1. Keys are P-256.
set -euo pipefail
dir=${1:?folder}
mkdir -p "$dir"
cd "$dir"

cheie() { openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out "$1" 2>/dev/null; }

cat > ext.cnf <<'CNF'
[radacina]
basicConstraints = critical, CA:true
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
[intermediar]
basicConstraints = critical, CA:true, pathlen:0
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
[server]
basicConstraints = critical, CA:false
keyUsage = critical, digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = DNS:localhost, DNS:ostrel.test, DNS:*.ostrel.test, IP:127.0.0.1, IP:127.0.0.2, IP:::1
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
CNF

for x in a b; do
  X=$(echo "$x" | tr a-z A-Z)
  cheie ca_$x.key
  openssl req -x509 -new -key ca_$x.key -subj "/O=Test/CN=Radacina de test $X" -days 3650 \
    -sha256 -extensions radacina -config <(cat /etc/ssl/openssl.cnf ext.cnf) -out ca_$x.pem 2>/dev/null
  cheie int_$x.key
  openssl req -new -key int_$x.key -subj "/O=Test/CN=Intermediar de test $X" -out int_$x.csr 2>/dev/null
  openssl x509 -req -in int_$x.csr -CA ca_$x.pem -CAkey ca_$x.key -CAcreateserial -days 3650 -sha256 \
    -extfile ext.cnf -extensions intermediar -out int_$x.pem 2>/dev/null
  cheie server_$x.key
  openssl req -new -key server_$x.key -subj "/O=Test/CN=localhost" -out server_$x.csr 2>/dev/null
  openssl x509 -req -in server_$x.csr -CA int_$x.pem -CAkey int_$x.key -CAcreateserial -days 3650 -sha256 \
    -extfile ext.cnf -extensions server -out server_$x.crt 2>/dev/null
  cat server_$x.crt int_$x.pem > server_$x.pem
  rm -f int_$x.csr server_$x.csr
done
rm -f ext.cnf ./*.srl
chmod 600 ./*.key
